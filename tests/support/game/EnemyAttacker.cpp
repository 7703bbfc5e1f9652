/*
 * Turns a strike into one attack rectangle and a pass count, which registerRects then feeds into
 * the hit passes until the count is spent.
 */
#include "tests/support/game/EnemyAttacker.h"

#include "game/scene/DefenceRect.h"

#include "engine/core/MakeShared.h"

namespace tesk::test {

EnemyAttacker::EnemyAttacker(GameScene& scene, std::uint8_t kind, const AttackSpec& spec, std::int32_t layer)
    : FightingCharacter(scene, layer, 1000), kind(kind), spec(spec) {
    collides = false;
}

EnemyAttacker::~EnemyAttacker() = default;

void EnemyAttacker::strike(const WorldRect& rect, std::int32_t passes) {
    attack_ = vx::makeShared<AttackRect>(
        kind, rect, spec, *scene, [this](const DefenceRect& defence) { struck.push_back(defence.owner); });
    passesLeft_ = passes;
}

void EnemyAttacker::registerRects() {
    if (passesLeft_ <= 0) {
        // This also covers the time before the first strike, when attack_ is still empty.
        return;
    }
    --passesLeft_;
    addAttackRect(attack_);
}

} // namespace tesk::test
