#pragma once
// The double-tap dash: 27 frames at 18 px per frame without gravity, on the ground along gentle
// slopes, then braking; a hurtbox that evadable attacks pass through.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {

class DefenceRect;

class PlayerDashJump final : public PlayerSkill {
public:
    static constexpr std::int32_t dashFrames = 27;
    static constexpr std::int32_t brakeEnd = 10;

    PlayerDashJump(PlayerCharacter& owner, bool toLeft);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool toLeft;
    bool braking = false;
    bool wasOnGround;
    std::int32_t frame = 0;
    vx::SharedPtr<vx::game::EffectPlayback> effect;
    vx::SharedPtr<DefenceRect> rect;

private:
    bool interrupted() const;
    void dash();
};

} // namespace tesk
