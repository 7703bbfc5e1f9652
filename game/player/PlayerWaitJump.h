#pragma once
// The rising part of a jump while Jump is held; the driver has set the jump's speed.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class PlayerWaitJump final : public PlayerSkill {
public:
    explicit PlayerWaitJump(PlayerCharacter& owner) : PlayerSkill(owner){};

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
};

} // namespace tesk
