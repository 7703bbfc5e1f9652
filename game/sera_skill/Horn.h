#pragma once
// A charged dash thrust: she stands still while Arts is held (5 to 60 frames), then dashes the
// faster and longer the longer the charge. Blade and tip share one hit memory and strike a
// target every fourth frame of the dash.
#include "game/player/ArtAction.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Horn final : public ArtAction {
public:
    Horn(PlayerCharacter& owner, std::int32_t level);
    void update() override;
    void updateHitStop() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool striking() const;

    std::int32_t charge = 0; // the frame of the release
    bool released = false;
    vx::SharedPtr<AttackRect> blade;
    vx::SharedPtr<AttackRect> tip; // on the blade's hit memory
    vx::SharedPtr<vx::game::EffectPlayback> effect;
};

} // namespace tesk::sera_skill
