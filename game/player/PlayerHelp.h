#pragma once
// Holding Swap beside the downed partner: her revival progress grows faster the longer the help
// lasts, until she revives at 120 - HP / 4.
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class DefenceRect;

class PlayerHelp final : public PlayerSkill {
public:
    explicit PlayerHelp(PlayerCharacter& owner);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<DefenceRect> rect;
    std::int32_t frame = 0;
};

} // namespace tesk
