#pragma once
// Dankuu: a spinning cut that strikes a square ring around her and a core in its middle on two
// frames; the five rects share one hit memory, so each enemy is struck once.
#include "game/player/ArtAction.h"
#include "game/player/ArtEffects.h"

#include "engine/core/SharedPtr.h"

#include <array>

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Dankuu final : public ArtAction {
public:
    Dankuu(PlayerCharacter& owner, int level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    KeptEffect artEffect;
    vx::SharedPtr<AttackRect> core;
    std::array<vx::SharedPtr<AttackRect>, 4> ring; // top, front, bottom, back
};

} // namespace tesk::saki_skill
