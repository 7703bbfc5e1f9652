#pragma once
// The Mill's spells: a chant hands over to an action that releases the projectiles. Fire throws
// three fireballs that fan out, turn toward the heroine and wander; thunder drops one lingering
// strike beside her.
#include "game/enemies/EnemySkill.h"
#include "game/enemies/EnemySpell.h"
#include "game/enemies/GroundStrike.h"
#include "game/scene/Shot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {

class AttackRect;
class DefenceRect;
class Mill;

namespace mill_skill {

class SpellFire final : public EnemySpell {
public:
    explicit SpellFire(Mill& owner);
    void draw(vx::game::Graphics3D& graphics) override;
};

class SpellThunder final : public EnemySpell {
public:
    explicit SpellThunder(Mill& owner);
};

// Holds still for 60 frames and throws the three fireballs in frame 8.
class ActFire final : public EnemySkill {
public:
    explicit ActFire(Mill& owner);
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
};

// Holds still for 60 frames and drops the strike in frame 8.
class ActThunder final : public EnemySkill {
public:
    explicit ActThunder(Mill& owner);
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
};

// A fireball: it strikes once, vanishes on terrain, and a heroine's attack of level 3 or more
// puts it out.
class ActFireShot final : public Shot {
public:
    static constexpr std::int32_t lifeFrames = 60;
    static constexpr std::int32_t homingFirst = 12;
    static constexpr std::int32_t homingLast = 15;
    static constexpr std::int32_t wanderFirst = 8;
    static constexpr std::int32_t wanderPeriod = 4;

    ActFireShot(GameScene& scene, Mill& owner, float x, float y, float vx, float vy, std::int32_t layer);

    void draw(vx::game::Graphics3D& /*graphics*/) override {}
    void update() override;
    void registerRects() override;
    // The speed of this frame's turns: the frame number, at most four fifths of speedBase.
    float speedCap() const;

    vx::SharedPtr<AttackRect> attackRect;
    vx::SharedPtr<DefenceRect> defenceRect;
    bool intact = true;
    Mill* owner; // borrowed
    std::int32_t frame = 0;
    std::int32_t speedBase;

private:
    void steer();
    void onHit(const DefenceRect& target);
};

using ActThunderShot = GroundStrike;

} // namespace mill_skill

} // namespace tesk
