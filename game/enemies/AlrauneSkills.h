#pragma once
// The alraune's actions: calling a tentacle, the vine lash, the grab attempt and her hold, and the
// earth spell whose chant raises a rolling rock under the heroine.
#include "game/enemies/EnemyBinding.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/EnemySpell.h"
#include "game/enemies/GroundStrike.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {

class AlrauneSharedData;
class AttackRect;
class DefenceRect;

// The vine lash of the alraune and her tentacles: reaction, power, armour damage, rate drop, rate
// floor, level, stun, combo, knock-back when facing right.
inline constexpr AttackSpec vineLash{1, 80, 5, 23, 10, 8, 7, 16, 16.0f, 12.0f};

// What the vine of a lash (hers or a tentacle's) does to its owner on a heroine's body.
void vineHit(Enemy& owner, const AttackRect& attack, const DefenceRect& target);

namespace alraune_skill {

// 20 frames without a hurt box; the tentacle rises in frame 10.
class SummonTentacle final : public EnemySkill {
public:
    static constexpr std::int32_t riseFrame = 10;
    static constexpr std::int32_t endFrame = 20;

    SummonTentacle(Enemy& owner, vx::SharedPtr<AlrauneSharedData> sharedData)
        : EnemySkill(owner), sharedData(std::move(sharedData)) {}
    void update() override;
    void registerRects() override {}

    std::int32_t frame = 0;
    vx::SharedPtr<AlrauneSharedData> sharedData;
};

// The reach of the vine in front of her in frames 10..19 of 25, shared by the lash and the grab.
class VineReach : public EnemySkill {
public:
    static constexpr std::int32_t firstFrame = 10;
    static constexpr std::int32_t lastFrame = 19;
    static constexpr std::int32_t endFrame = 25;

    void update() override;
    void registerRects() override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;

protected:
    VineReach(Enemy& owner, const AttackSpec& spec, AttackRect::Callback onHit);
};

class Haunt final : public VineReach {
public:
    explicit Haunt(Enemy& owner);
    void draw(vx::game::Graphics3D& graphics) override;
};

// The vine as a grab attempt; she shows her idle frames meanwhile.
class TryBind final : public VineReach {
public:
    explicit TryBind(Enemy& owner);
};

class Binding final : public EnemyBinding {
public:
    Binding(Enemy& owner, PlayerCharacter& heroine);
    void draw(vx::game::Graphics3D& graphics) override;
};

// A 60-frame chant, then ActEarth.
class SpellEarth final : public EnemySpell {
public:
    explicit SpellEarth(Enemy& owner);
};

// Holds still for 60 frames and raises the rock in frame 8.
class ActEarth final : public EnemySkill {
public:
    explicit ActEarth(Enemy& owner) : EnemySkill(owner) {}
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
};

using ActEarthShot = GroundStrike;

} // namespace alraune_skill

} // namespace tesk
