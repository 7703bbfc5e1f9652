#pragma once
// The hop into the layer behind or in front: 18 frames of eased depth without a hurtbox, then a
// fall; the landing makes her layer the scene's active layer.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class PlayerZMove final : public PlayerSkill {
public:
    PlayerZMove(PlayerCharacter& owner, float targetDepth);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    float startDepth;
    float depthChange;
    float heldX;
    float heldY;
};

} // namespace tesk
