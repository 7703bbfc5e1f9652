#include "game/enemies/EnemySkill.h"

#include "game/enemies/Enemy.h"

#include <cmath>

namespace tesk {

void EnemySkill::registerRects() {
    owner->registerBodyRects();
}

vx::SharedPtr<vx::game::SoundPlayer> EnemySkill::playSE(std::int32_t se, float volume) const {
    return owner->playSE(se, volume);
}

void EnemySkill::countDown(std::int32_t& count, std::int32_t duration) {
    ++count;
    if (count >= duration) {
        owner->setSkill({});
    }
}

void Wait::update() {
    countDown(count, duration);
}

void Walk::update() {
    moveFacing(*owner, speed);
    countDown(count, duration);
}

void MoveStraight::update() {
    moveFacing(*owner, vx);
    owner->vy = vy;
    countDown(count, duration);
}

void moveFacing(Enemy& owner, float speed) {
    owner.facingLeft = speed <= 0.0f;
    owner.vx = owner.facingLeft ? -std::abs(speed) : std::abs(speed);
}

} // namespace tesk
