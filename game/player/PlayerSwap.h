#pragma once
// The incoming heroine of a normal swap: held at the outgoing one's place for 19 frames while she
// drops in and fades in, then released downward.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class PlayerSwap final : public PlayerSkill {
public:
    PlayerSwap(PlayerCharacter& owner, float fromX, float fromY);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    float heldX;
    float heldY;
    std::int32_t frame = 0;
};

} // namespace tesk
