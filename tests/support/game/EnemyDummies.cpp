/*
 * Gives enemy tests a passive target that hands its decisions to a callback, and an attacker that
 * reuses one attack rectangle, refitted to its target before it is registered.
 */
#include "tests/support/game/EnemyDummies.h"

#include "game/scene/CollisionHistory.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk::test {

StandingEnemy::StandingEnemy(GameScene& scene, float x, float y, std::int32_t layer, std::int32_t hp)
    : Enemy(scene, layer, hp) {
    makeBodyRect(x, y);
}

void StandingEnemy::decide() {
    // Counted first, so onDecide already sees the current decision in the number.
    ++decisions;
    if (onDecide) {
        onDecide(*this);
    }
}

TestAttacker::TestAttacker(GameScene& scene, Character& target, AttackSpec spec, std::int32_t period)
    : Shot(scene, target.layer, RectKind::player), target(&target), period(period) {
    attack = vx::makeShared<AttackRect>(RectKind::player, WorldRect{}, spec, scene,
                                        [this](const DefenceRect&) { ++hits; });
}

void TestAttacker::registerRects() {
    // The counter moves on only while armed with a living target: period 3 strikes on eligible
    // passes 0, 3 and 6. A period of zero would divide by zero.
    if (!armed || !target->alive || counter++ % period != 0) {
        return;
    }
    // Without this the history of the previous strike would stay with the reused attack.
    attack->getCollisionHistory()->clear();
    attack->setRect(
        {target->x - target->width / 2.0f, target->y - target->height / 2.0f, target->width, target->height});
    addAttackRect(attack);
}

AttackSpec testBlow(std::int32_t power) {
    return {1, power, 0, 0, 100, 20, 10, 20, 4.0f, 0.0f};
}

} // namespace tesk::test
