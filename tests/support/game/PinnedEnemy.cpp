/*
 * Offers one fixed defence rectangle to the hit passes and logs what strikes it.
 */
#include "tests/support/game/PinnedEnemy.h"

#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk::test {

PinnedEnemy::PinnedEnemy(GameScene& scene, std::int32_t layer, float px, float py, float w, float h,
                         std::int32_t level)
    : FightingCharacter(scene, layer, 100000000) {
    x = px;
    y = py;
    width = w;
    height = h;
    collides = false;
    // Built once from the constructor's arguments; changing x or y later does not move it.
    rect = vx::makeShared<DefenceRect>(
        this, RectKind::enemy, WorldRect{px - w / 2, py - h / 2, w, h}, level,
        [this](const AttackRect& attack) {
            // Logged before receiveAttack changes any state. The this-> is needed because plain
            // scene would name the constructor's parameter.
            hits.push_back({this->scene->playFrames, attack.power, attack.reactionType, attack.stunFrames,
                            attack.comboFrames, attack.knockX, attack.knockY, attack.rect()});
            receiveAttack(attack);
        });
}

void PinnedEnemy::registerRects() {
    addDefenceRect(rect);
}

} // namespace tesk::test
