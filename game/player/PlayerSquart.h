#pragma once
// The crouch: the lower half of the body as hurtbox; Jump starts the heroine's slide or back step.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class DefenceRect;

class PlayerSquart final : public PlayerSkill {
public:
    explicit PlayerSquart(PlayerCharacter& owner);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<DefenceRect> rect;
    std::int32_t frame = 0;
};

} // namespace tesk
