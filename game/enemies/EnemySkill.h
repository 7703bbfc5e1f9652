#pragma once
// One action of an enemy, and the timed movements several enemies share. A skill ends by
// handing its owner an empty skill (or a follow-up); the owner keeps it alive until its next
// step, so a skill may do that from inside its own calls.
#include "engine/core/SharedPtr.h"

#include <boost/noncopyable.hpp>

#include <cstdint>

namespace vx::game {
class Graphics3D;
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class Enemy;

class EnemySkill : private boost::noncopyable {
public:
    explicit EnemySkill(Enemy& owner) : owner(&owner) {}
    virtual ~EnemySkill() = default;

    virtual void update() {}
    // The owner's plain hurt box.
    virtual void registerRects();
    virtual void draw(vx::game::Graphics3D& /*graphics*/) {}

    // A common sound through the owner.
    vx::SharedPtr<vx::game::SoundPlayer> playSE(std::int32_t se, float volume) const;

    Enemy* owner; // borrowed: the enemy owns its skills

protected:
    // count + 1; the skill ends once it has run duration frames.
    void countDown(std::int32_t& count, std::int32_t duration);
};

// Stands for duration frames, leaving the velocity to damping, gravity and friction.
class Wait final : public EnemySkill {
public:
    Wait(Enemy& owner, std::int32_t duration) : EnemySkill(owner), duration(duration) {}
    void update() override;

    std::int32_t count = 0;
    std::int32_t duration;
};

// Walks at speed (negative: left) for duration frames; speed 0 faces left and stands.
class Walk final : public EnemySkill {
public:
    Walk(Enemy& owner, float speed, std::int32_t duration)
        : EnemySkill(owner), speed(speed), duration(duration) {}
    void update() override;

    float speed;
    std::int32_t count = 0;
    std::int32_t duration;
};

// Moves at (vx, vy) for duration frames, facing the horizontal direction.
class MoveStraight final : public EnemySkill {
public:
    MoveStraight(Enemy& owner, float vx, float vy, std::int32_t duration)
        : EnemySkill(owner), vx(vx), vy(vy), duration(duration) {}
    void update() override;

    float vx;
    float vy;
    std::int32_t count = 0;
    std::int32_t duration;
};

// A walk whose speed surges cycles times over duration frames: |speed| (base - cos) / base at
// count, signed by the facing.
void surgeWalk(Enemy& owner, float speed, std::int32_t count, std::int32_t duration, float base,
               float cycles);

// Faces left when speed <= 0 and sets vx to the speed's size in that direction (0 gives -0).
void moveFacing(Enemy& owner, float speed);

} // namespace tesk
