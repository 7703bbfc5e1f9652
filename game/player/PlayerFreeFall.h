#pragma once
// The fall after an art that ends in the air: air control only, 30 frames (22 with the feather).
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class PlayerFreeFall final : public PlayerSkill {
public:
    explicit PlayerFreeFall(PlayerCharacter& owner) : PlayerSkill(owner){};

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
};

} // namespace tesk
