#pragma once
// A fall without control while a stage or trigger waits for the heroine to land.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class PlayerEventFall final : public PlayerSkill {
public:
    explicit PlayerEventFall(PlayerCharacter& owner);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

} // namespace tesk
