#pragma once
// The Mill's close-range actions: a four-blow combo, a smash, a gliding rush in which its whole
// body hits, a hop backwards and a special pose. The Mill cannot be hit during the hop and the
// pose.
#include "game/enemies/EnemySkill.h"
#include "game/scene/AttackRect.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {

class AttackRect;
class DefenceRect;
class Mill;

namespace mill_skill {

// A blow of the melee attacks that lands on a heroine's body.
struct MeleeHit {
    std::int32_t hitStop;
    bool rush; // the spark between the Mill and her, with a second effect
};

// Base of the three attacks: the swing sound, the attack with its hit on a heroine's body, the
// poses from the Mill's sheets.
class MillAttack : public EnemySkill {
public:
    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;

protected:
    MillAttack(Mill& owner, const AttackSpec& spec, MeleeHit hit);
    Mill& mill() const;
    // Registers the attack over rect with that reaction.
    void strikeWith(const WorldRect& rect, std::uint8_t reactionType);

private:
    void onHit(const DefenceRect& target, MeleeHit hit);
};

// Four blows in 84 frames, each with its own reach; the hit memory is forgotten before each.
class SuccessiveAttack final : public MillAttack {
public:
    static constexpr std::int32_t endFrame = 84;

    explicit SuccessiveAttack(Mill& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

// One heavy blow in frames 16..21 of 28 that launches the heroine against a wall.
class SmashAttack final : public MillAttack {
public:
    static constexpr std::int32_t endFrame = 28;

    explicit SmashAttack(Mill& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
};

// A lift in frame 20, then a level glide that speeds up to 20 px per frame and brakes towards
// its end; one hit per rush, after which it ends 46 frames later.
class RushAttack final : public MillAttack {
public:
    static constexpr std::int32_t glideFrame = 20;
    static constexpr std::int32_t afterHitFrames = 38;
    static constexpr std::int32_t tailFrames = 8;

    explicit RushAttack(Mill& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;
    // The glide speed of frame f.
    float speed() const;

    std::int32_t duration; // 60..80 until it strikes
    bool hit = false;
};

// A hop backwards over 20 frames.
class BackStep final : public EnemySkill {
public:
    static constexpr std::int32_t endFrame = 20;

    explicit BackStep(Mill& owner);
    void update() override;
    void registerRects() override {}

    std::int32_t frame = 0;
};

// A pose held for 60 frames.
class SpecialAttack final : public EnemySkill {
public:
    static constexpr std::int32_t endFrame = 60;

    explicit SpecialAttack(Mill& owner);
    void update() override;
    void registerRects() override {}
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
};

} // namespace mill_skill

} // namespace tesk
