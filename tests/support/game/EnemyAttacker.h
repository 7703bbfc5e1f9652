#pragma once
// An enemy that is nothing but one attack on the heroines: a rectangle of a chosen kind, reaction,
// power and level put into the hit passes the test asks for, and the hits it landed.
#include "game/scene/AttackRect.h"
#include "game/scene/FightingCharacter.h"

#include <cstdint>
#include <vector>

namespace tesk {
class DefenceRect;
}

namespace tesk::test {

class EnemyAttacker final : public FightingCharacter {
public:
    EnemyAttacker(GameScene& scene, std::uint8_t kind, const AttackSpec& spec, std::int32_t layer = 0);
    ~EnemyAttacker() override;

    // A fresh attack (new history) at rect in each of the next `passes` hit passes.
    void strike(const WorldRect& rect, std::int32_t passes = 1);

    void update() override {}
    void registerRects() override;
    void draw(vx::game::Graphics3D&) override {}

    std::uint8_t kind;
    AttackSpec spec;
    // The owners of the defences it hit, in order.
    std::vector<const Character*> struck;

private:
    vx::SharedPtr<AttackRect> attack_;
    std::int32_t passesLeft_ = 0;
};

} // namespace tesk::test
