#pragma once
// Scythe2: the throw of seven scythe arts. On frame 7 she throws the spinning scythe, which flies
// forward, slows to a stop and hovers, striking what is in its square every 11 frames and pulling
// it towards its centre until its 100th frame. All its hits are the scythe's.
#include "game/player/ArtAction.h"

namespace tesk::saki_skill {

class Scythe2 final : public ArtAction {
public:
    explicit Scythe2(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

} // namespace tesk::saki_skill
