/*
 * Runs the timed skills: a movement sets the owner's velocity before it counts the frame, so the
 * last frame still moves, and the count then leaves the owner with an empty skill.
 */
#include "game/enemies/EnemySkill.h"

#include "game/enemies/Enemy.h"

#include <cmath>
#include <numbers>

namespace tesk {

void EnemySkill::registerRects() {
    owner->registerBodyRects();
}

vx::SharedPtr<vx::game::SoundPlayer> EnemySkill::playSE(std::int32_t se, float volume) const {
    return owner->playSE(se, volume);
}

void EnemySkill::countDown(std::int32_t& count, std::int32_t duration) {
    ++count;
    // Tested after the increment, so a duration of 1, 0 or less ends the skill in its first call.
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

void surgeWalk(Enemy& owner, float speed, std::int32_t count, std::int32_t duration, float base,
               float cycles) {
    const float phase =
        2.0f * std::numbers::pi_v<float> * cycles * static_cast<float>(count) / static_cast<float>(duration);
    moveFacing(owner, speed);
    // With base 2 the factor swings from 0.5 at the start to 1.5 half a cycle later; neither base
    // nor duration may be 0.
    owner.vx *= (base - std::cos(phase)) / base;
}

void moveFacing(Enemy& owner, float speed) {
    owner.facingLeft = speed <= 0.0f;
    owner.vx = owner.facingLeft ? -std::abs(speed) : std::abs(speed);
}

} // namespace tesk
