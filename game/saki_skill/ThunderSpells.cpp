/*
 * Drops an invisible point onto the ground beneath a strike position and raises a tall attack
 * column from where it lands. A cast picks the position and adds one of two shots; their shared
 * base handles the fall, the landed effect, the flash and the lifetime, and asks the derived shot
 * for its numbers and its column. The first shot keeps its hit memory, so it strikes each enemy
 * once, while the second clears old entries to strike again. Both shots depend on update running
 * before registerRects, since the landing is handled when the count is 1.
 */
#include "game/saki_skill/ThunderSpells.h"

#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/SpellShot.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <algorithm>

namespace tesk::saki_skill {
namespace {

// Each kind goes into its chant spec and into the castOrChant call below, and the two must agree.
constexpr std::int32_t thunderKind = 3, lightningKind = 4;
constexpr SpellSpec thunderChant{75, 32, 59, thunderKind, 54, 60};
constexpr SpellSpec lightningChant{60, 30, 59, lightningKind, 54, 60};
constexpr CastSpec thunderCast{66, 66, 4, CastMove::stillTo15, 60, ArtEnd::clear};
constexpr CastSpec lightningCast{-1, 66, 4, CastMove::stillTo15, 60, ArtEnd::clear};

constexpr float strikeAhead = 200.0f;
// A bolt starts 400 above the strike point and drops to the first terrain, at most 800.
constexpr float dropFrom = 400.0f, dropSpeed = 800.0f;
// Measured upward from the column's lower edge, since y grows upward here.
constexpr float columnHeight = 800.0f;
constexpr vx::game::Color flashGrey = 0xFF7F7F7F, flashDark = 0xFF1F1F1F;

namespace fx {
constexpr std::int32_t thunder01 = 78, saber = 79, thunderHit2 = 80; // PlayerEffect
constexpr std::int32_t hitThunder = 20;                              // CommonEffect
} // namespace fx
namespace se {
constexpr std::int32_t don19 = 24, mecha07Heavy = 25, mecha07 = 8; // PlayerSE
} // namespace se

// The bolt: a column 60 wide whose lower edge comes down 100 per frame onto the bolt, frames 10
// to 14, one hit each; flash at 14; gone at 60.
struct BoltRow {
    std::int32_t first = 10, last = 14, flashAt = 14, life = 60;
    float halfWidth = 30.0f, sweep = 100.0f;
};
constexpr BoltRow bolt{};
// The 0 in the power place is never used for a hit; ThunderFall's constructor overwrites it, for
// example with 30 x (1 + 6) = 210 at level 1, before her damage rate.
constexpr AttackSpec boltHit{3, 0, 8, 10, 80, 0, 8, 60, 0.0f, -80.0f}; // power 30 x (level + 6)
// The stun: a column from the bolt upward, 600 - 12 x frame wide but at least 120, frames 16 to
// 84; hits again after 7 frames up to frame 56, after 3 up to 84; flash at 80; gone at 120.
struct StunRow {
    std::int32_t first = 16, last = 84, slowUntil = 56, slowRehit = 7, fastRehit = 3, flashAt = 80,
                 life = 120;
    float startWidth = 600.0f, narrowing = 12.0f, minWidth = 120.0f, pullLimit = 40.0f;
};
constexpr StunRow stun{};
constexpr AttackSpec stunHit{3, 42, 4, 10, 80, 0, 8, 60, 0.0f, -80.0f};

// What both bolts share: the drop, the landed effect, the flash and the life.
class BoltShot : public SpellShot {
public:
    BoltShot(GameScene& scene, PlayerCharacter* owner, float sx, float sy, std::int32_t layer)
        : SpellShot(scene, owner, sx, sy + dropFrom, layer, 10.0f) {
        // The whole fall is a single frame's movement: from 400 above the strike point to at most
        // 400 below it.
        vy = -dropSpeed;
        stopOnFloor = true; // the drop stops where it meets the ground
        owner->playSE(se::don19, 0.9f);
    }

    void update() override {
        // Runs before the count goes up. On the first update there is no held effect yet, so the
        // effect is shown from its start on frame 1 and first advanced on frame 2.
        advanceHeld();
        ++frame;
        // Comes after the count so that tick and registerColumn see the same frame number.
        tick();
        if (frame == life()) {
            alive = false;
        }
    }

    void registerRects() override {
        // By now the fall is over and (x, y) is the landing point, so the speed is cleared to keep
        // the column there. The effect cannot be started in the constructor: the landing point is
        // unknown then, and effect() is still pure virtual while the base is being built.
        if (frame == 1) {
            holdEffect(effect());
            vx = 0.0f;
            vy = 0.0f;
        }
        registerColumn();
        if (frame == flashFrame()) {
            scene->startFlash(flashGrey, 6);
        }
        followHeld();
    }

protected:
    virtual std::int32_t effect() const = 0;
    virtual std::int32_t life() const = 0;
    virtual std::int32_t flashFrame() const = 0;
    // ThunderFall leaves this empty, so its history is never aged and the five column frames give
    // one hit per enemy.
    virtual void tick() {}
    virtual void registerColumn() = 0;
};

class ThunderFall final : public BoltShot {
public:
    ThunderFall(GameScene& scene, PlayerCharacter* owner, float sx, float sy, std::int32_t layer,
                std::int32_t level)
        : BoltShot(scene, owner, sx, sy, layer) {
        AttackSpec spec = boltHit;
        spec.power = 30 * (level + 6);
        // Made here and not in BoltShot, since each bolt has its own row and callback;
        // registerColumn uses attack without a check.
        attack = makeAttack(spec, [this](const DefenceRect& struck) { onHit(struck); });
    }

private:
    std::int32_t effect() const override { return fx::thunder01; }
    std::int32_t life() const override { return bolt.life; }
    std::int32_t flashFrame() const override { return bolt.flashAt; }

    void registerColumn() override {
        if (frame < bolt.first || frame > bolt.last) {
            return;
        }
        // On frame 10 the lower edge is 400 above the bolt, on frame 12 it is 200 above, and on
        // frame 14 it rests on it, the frame of the flash.
        const float bottom = y + static_cast<float>(bolt.last - frame) * bolt.sweep;
        attack->setRect({x - bolt.halfWidth, bottom, 2.0f * bolt.halfWidth, columnHeight});
        addAttackRect(attack);
    }

    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        const Point c = centreOf(struck.rect());
        auto hit = commonEffect(fx::hitThunder, c);
        scene->shakeScreen(33.0f, 10);
        scene->startFlash(flashGrey, 3);
        show(std::move(hit));
        show(playerEffect(fx::thunderHit2, c));
        owner->playSE(se::mecha07Heavy, 0.9f);
    }
};

class StunFall final : public BoltShot {
public:
    StunFall(GameScene& scene, PlayerCharacter* owner, float sx, float sy, std::int32_t layer)
        : BoltShot(scene, owner, sx, sy, layer) {
        attack = makeAttack(stunHit, [this](const DefenceRect& struck) { onHit(struck); });
    }

private:
    std::int32_t effect() const override { return fx::saber; }
    std::int32_t life() const override { return stun.life; }
    std::int32_t flashFrame() const override { return stun.flashAt; }

    void tick() override {
        // Runs on each frame, even before the column opens on 16, when the history is still empty.
        // After frame 84 nothing is registered, so no ageing is needed.
        if (frame <= stun.slowUntil) {
            attack->getCollisionHistory()->forgetOlderThan(stun.slowRehit);
        } else if (frame <= stun.last) {
            attack->getCollisionHistory()->forgetOlderThan(stun.fastRehit);
        }
    }

    void registerColumn() override {
        if (frame < stun.first || frame > stun.last) {
            return;
        }
        // Frame 16 gives 600 - 192 = 408 and frame 40 gives 120; from there the lower limit holds
        // the width to the end.
        const float w = std::max(stun.startWidth - stun.narrowing * static_cast<float>(frame), stun.minWidth);
        attack->setRect({x - w * 0.5f, y, w, columnHeight});
        addAttackRect(attack);
    }

    // Pulls the struck one toward the column's centre line, 40 at most either way.
    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        const Point c = centreOf(struck.rect());
        auto hit = commonEffect(fx::hitThunder, c);
        // The centre line is the bolt's x. An enemy 15 to its right gets -15, and one 100 to its
        // right gets -40. Only the knock-back fields are written, so the power scaled by
        // makeAttack stays.
        attack->knockX = std::clamp(centreOf(attack->rect()).x - c.x, -stun.pullLimit, stun.pullLimit);
        attack->knockY = stunHit.knockY;
        scene->shakeScreen(11.0f, 4);
        scene->startFlash(flashDark, 1);
        show(std::move(hit));
        show(commonEffect(fx::hitThunder, c));
        owner->playSE(se::mecha07, 0.9f);
    }
};

} // namespace

StrikePoint strikePoint(const PlayerCharacter& h) {
    // Only the target's x is taken; its height is ignored, and the fall finds the ground from her
    // height. With no target, a heroine at x 500 facing left strikes at 300.
    if (const auto target = h.getTarget()) {
        return {target->x, h.y};
    }
    return {h.x + (h.facingLeft ? -strikeAhead : strikeAhead), h.y};
}

ActThunder::ActThunder(PlayerCharacter& owner, std::int32_t level)
    : SakiCast(owner, thunderCast), level(level) {}

void ActThunder::cast() {
    PlayerCharacter& h = heroine();
    // Read when the cast goes off, not when the chant begins, so the bolt goes to where the target
    // is by then. It does not follow the target afterwards.
    const StrikePoint at = strikePoint(h);
    h.scene->addShot(vx::makeShared<ThunderFall>(*h.scene, &h, at.x, at.y, h.layer, level));
}

ActThunder2::ActThunder2(PlayerCharacter& owner) : SakiCast(owner, lightningCast) {}

void ActThunder2::cast() {
    PlayerCharacter& h = heroine();
    const StrikePoint at = strikePoint(h);
    h.scene->addShot(vx::makeShared<StunFall>(*h.scene, &h, at.x, at.y, h.layer));
}

// The cast is built along with the chant, so the level it uses is fixed at this point.
SpellThunder::SpellThunder(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, thunderChant, vx::makeShared<ActThunder>(owner, level)) {}

SpellThunder2::SpellThunder2(PlayerCharacter& owner)
    : PlayerSpell(owner, lightningChant, vx::makeShared<ActThunder2>(owner)) {}

vx::SharedPtr<PlayerSkill> createThunderArt(PlayerCharacter& owner, int level, int, int keptSpellKind) {
    return castOrChant<ActThunder, SpellThunder>(owner, thunderKind, keptSpellKind, level);
}

// The level is left unused: the stun has a fixed power of 42 before her damage rate.
vx::SharedPtr<PlayerSkill> createLightningArt(PlayerCharacter& owner, int, int, int keptSpellKind) {
    return castOrChant<ActThunder2, SpellThunder2>(owner, lightningKind, keptSpellKind);
}

} // namespace tesk::saki_skill
