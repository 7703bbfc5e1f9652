/*
 * Stores an attack's area and hit values and copies them in and out as whole rows. The four
 * constructors lead to a single one that fills the fields; they differ in taking loose values or a
 * row, and in making a new history or accepting one. Changing the area or the values later leaves
 * the history alone, so a moving attack still knows whom it has struck.
 */
#include "game/scene/AttackRect.h"

#include "engine/core/MakeShared.h"
#include "game/scene/CollisionHistory.h"

#include <utility>

namespace tesk {

// Each rect built this way remembers its hits separately, so two of them could both strike the
// same defender.
AttackRect::AttackRect(std::uint8_t kind, float x, float y, float w, float h, std::uint8_t reactionType,
                       std::int32_t power, std::int32_t armourDamage, std::int32_t rateDrop,
                       std::int32_t rateFloor, std::int32_t level, std::int32_t stunFrames,
                       std::int32_t comboFrames, float knockX, float knockY, GameScene& scene, Callback onHit)
    : AttackRect(kind, x, y, w, h, reactionType, power, armourDamage, rateDrop, rateFloor, level, stunFrames,
                 comboFrames, knockX, knockY, vx::makeShared<CollisionHistory>(scene), std::move(onHit)) {}

// The history should not be null, since users such as the scythe call through getCollisionHistory
// without a check.
AttackRect::AttackRect(std::uint8_t kind, float x, float y, float w, float h, std::uint8_t reactionType,
                       std::int32_t power, std::int32_t armourDamage, std::int32_t rateDrop,
                       std::int32_t rateFloor, std::int32_t level, std::int32_t stunFrames,
                       std::int32_t comboFrames, float knockX, float knockY,
                       vx::SharedPtr<CollisionHistory> history, Callback onHit)
    : kind(kind), x(x), y(y), w(w), h(h), reactionType(reactionType), power(power),
      armourDamage(armourDamage), rateDrop(rateDrop), rateFloor(rateFloor), level(level),
      stunFrames(stunFrames), comboFrames(comboFrames), knockX(knockX), knockY(knockY),
      history(std::move(history)), onHit(std::move(onHit)) {}

AttackRect::AttackRect(std::uint8_t kind, const WorldRect& rect, const AttackSpec& spec, GameScene& scene,
                       Callback onHit)
    : AttackRect(kind, rect, spec, vx::makeShared<CollisionHistory>(scene), std::move(onHit)) {}

AttackRect::AttackRect(std::uint8_t kind, const WorldRect& rect, const AttackSpec& spec,
                       vx::SharedPtr<CollisionHistory> history, Callback onHit)
    : AttackRect(kind, rect.x, rect.y, rect.w, rect.h, spec.reactionType, spec.power, spec.armourDamage,
                 spec.rateDrop, spec.rateFloor, spec.level, spec.stunFrames, spec.comboFrames, spec.knockX,
                 spec.knockY, std::move(history), std::move(onHit)) {}

void AttackRect::setRect(const WorldRect& rect) {
    x = rect.x;
    y = rect.y;
    w = rect.w;
    h = rect.h;
}

// Leaves kind, active, the area, the history and the callback as they are, so a callback may call
// it on its own rect during a hit.
void AttackRect::setSpec(const AttackSpec& spec) {
    reactionType = spec.reactionType;
    power = spec.power;
    armourDamage = spec.armourDamage;
    rateDrop = spec.rateDrop;
    rateFloor = spec.rateFloor;
    level = spec.level;
    stunFrames = spec.stunFrames;
    comboFrames = spec.comboFrames;
    knockX = spec.knockX;
    knockY = spec.knockY;
}

AttackSpec AttackRect::spec() const {
    // Filled by position, so the order must match the fields of AttackSpec. Swapping two of the
    // integers would still compile, and the mistake would reach the rect through the read, change
    // and setSpec steps in the scythe's onHit.
    return {reactionType, power,      armourDamage, rateDrop, rateFloor,
            level,        stunFrames, comboFrames,  knockX,   knockY};
}

} // namespace tesk
