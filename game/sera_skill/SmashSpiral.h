#pragma once
// Two sword arts with an effect of their own that follows her: the hop and overhead slam, and
// the slow rising spin that strikes all around her every other frame.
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

class Smash1 final : public ArtAction {
public:
    Smash1(PlayerCharacter& owner, std::int32_t level);
    ~Smash1() override;
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::EffectPlayback> effect;
    vx::SharedPtr<AttackRect> rect;
};

class Spiral final : public ArtAction {
public:
    explicit Spiral(PlayerCharacter& owner);
    ~Spiral() override;
    void update() override;
    void updateHitStop() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::EffectPlayback> effect;
    vx::SharedPtr<AttackRect> rect;
};

} // namespace tesk::sera_skill
