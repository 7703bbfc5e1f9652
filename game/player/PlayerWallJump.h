#pragma once
// A kick off a wall; from frame 8 a double jump, a next wall jump, a dash or a swoop may follow.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class PlayerWallJump final : public PlayerSkill {
public:
    PlayerWallJump(PlayerCharacter& owner, bool toRight);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool toRight;
    std::int32_t frame = 0;
};

} // namespace tesk
