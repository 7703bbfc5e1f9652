#pragma once
// A charged rising thrust straight up: she stands still while Arts is held (at least 19 frames,
// no limit), then one blow whose power, armour damage, combo frames and lift grow with the
// charge up to 120 frames; its hit freezes the whole scene a moment.
#include "game/player/ArtAction.h"
#include "game/scene/AttackRect.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk::sera_skill {

class Strike final : public ArtAction {
public:
    explicit Strike(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // The blow's values for a charge, at rate 100 before the heroine's rate.
    static AttackSpec blowAt(std::int32_t charge);

    std::int32_t charge = 0; // the frame of the release
    bool released = false;
    vx::SharedPtr<AttackRect> rect;
    vx::SharedPtr<vx::game::EffectPlayback> effect;
};

} // namespace tesk::sera_skill
