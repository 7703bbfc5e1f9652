#include "tests/support/game/PinnedEnemy.h"

#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk::test {

namespace {
constexpr std::int32_t lastingHp = 100000000;
}

PinnedEnemy::PinnedEnemy(GameScene& scene, float px, float py, float w, float h, std::int32_t level,
                         std::int32_t layer)
    : FightingCharacter(scene, layer, lastingHp), homeX_(px), homeY_(py) {
    x = px;
    y = py;
    width = w;
    height = h;
    collides = false;
    body_ = vx::makeShared<DefenceRect>(this, RectKind::enemy, WorldRect{px - w / 2, py - h / 2, w, h}, level,
                                        [this](const AttackRect& attack) {
                                            const std::int32_t before = hp;
                                            receiveAttack(attack);
                                            hits.push_back({this->scene->playFrames, before - hp, attack.reactionType,
                                                            attack.stunFrames, attack.comboFrames, attack.knockX,
                                                            attack.knockY, attack.rect()});
                                        });
}

PinnedEnemy::~PinnedEnemy() = default;

void PinnedEnemy::update() {
    x = homeX_;
    y = homeY_;
    vx = 0.0f;
    vy = 0.0f;
}

void PinnedEnemy::registerRects() {
    x = homeX_;
    y = homeY_;
    body_->setRect({x - width / 2, y - height / 2, width, height});
    addDefenceRect(body_);
}

} // namespace tesk::test
