/*
 * Places two stationary dark attacks in the scene, each a shot that lives on its own frame
 * counter. A chant is built with its finished cast action inside; that action picks the strike
 * point and adds an OrbShot or a CrossShot. DarkShot gives both their ageing and their hit
 * response, while each subclass opens its rects by frame in registerRects. Repeated hits come from
 * thinning out the attack's collision history, so the frame windows and the forgetting intervals
 * have to be changed together.
 */
#include "game/saki_skill/DarkSpells.h"

#include "game/player/ArtRect.h"
#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/SpellShot.h"
#include "game/saki_skill/ThunderSpells.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <algorithm>

namespace tesk::saki_skill {
namespace {

// The same constant goes into the chant's spec and into the test in the create functions. The two
// uses must agree, or a kept spell would not be recognised as its own.
constexpr std::int32_t soulKind = 5, evilKind = 6;
constexpr std::int32_t orbLevel = 1; // the soul and poison arts' level, whatever the table holds
constexpr SpellSpec soulChant{60, 30, 60, soulKind, 55, 61};
constexpr SpellSpec evilChant{60, 30, 60, evilKind, 55, 61};
constexpr CastSpec darkCast{-1, 67, 4, CastMove::stillTo15, 60, ArtEnd::clear};

namespace fx {
constexpr std::int32_t dark04 = 127, dark03 = 128; // PlayerEffect
constexpr std::int32_t hitDark = 23;               // CommonEffect
} // namespace fx
namespace se {
constexpr std::int32_t swing17 = 32;            // PlayerSE
constexpr std::int32_t sha04 = 40, hitS09 = 18; // CommonSE
} // namespace se

// The orb: 60 x 60 on its point, frames 4 to 36, hits again after 5 frames; gone at 60.
struct OrbRow {
    std::int32_t first = 4, last = 36, rehit = 5, life = 60;
    float half = 30.0f;
};
constexpr OrbRow orb{};
constexpr AttackSpec orbHit{2, 0, 1, 10, 80, 0, 6, 30, 0.0f, 0.0f}; // power 12 x (level + 2)
// The cross: dropped from 400 above, at most 1600; a vertical blade 60 x 400 up from the ground,
// frames 6 to 18, again after 5; at 30 the memory is emptied and the power doubled; a horizontal
// blade 600 x 60 from 200 up, frames 40 to 46, again after 3; gone at 120.
struct CrossRow {
    float dropFrom = 400.0f, dropSpeed = 1600.0f;
    std::int32_t upFirst = 6, upLast = 18, upRehit = 5;
    float upHalf = 30.0f, upHeight = 400.0f;
    std::int32_t resetAt = 30, widePower = 128;
    std::int32_t wideFirst = 40, wideLast = 46, wideRehit = 3;
    float wideHalf = 300.0f, wideRise = 200.0f, wideHeight = 60.0f;
    std::int32_t life = 120;
};
constexpr CrossRow cross{};
constexpr AttackSpec crossHit{2, 64, 2, 10, 80, 0, 4, 30, 0.0f, 16.0f};
// Both lift the struck one toward 200 above the rect's centre, by 2 to 16.
constexpr float liftAbove = 200.0f, liftRate = 0.05f, liftMin = 2.0f, liftMax = 16.0f;

class DarkShot : public SpellShot {
public:
    DarkShot(GameScene& scene, PlayerCharacter* owner, float px, float py, std::int32_t layer,
             std::int32_t sound, float soundVolume)
        : SpellShot(scene, owner, px, py, layer, 10.0f), sound_(sound), soundVolume_(soundVolume) {
        // The cross depends on this: it starts in the air with a large downward speed, and the
        // floor is what stops it at ground height.
        stopOnFloor = true;
    }

    void update() override {
        advanceHeld();
        ++frame;
        if (frame == life()) {
            alive = false;
        }
    }

protected:
    // Asked for in update, not in the constructor, where the subclass that answers doesn't exist
    // yet.
    virtual std::int32_t life() const = 0;

    // Recomputes the knock-back for the enemy just struck and writes it into the attack, where it
    // stays until the next hit replaces it. A non-enemy leaves it untouched.
    void onHit(const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        scene->shakeScreen(33.0f, 10);
        const Point c = centreOf(struck.rect());
        attack->knockX = 0.0f;
        // With the rect's centre at 100 the goal is 300. An enemy at 100 gets 0.05 x 200 = 10, one
        // at -100 would get 20 and is held to 16, and one at 260 or higher gets the minimum of 2,
        // so even an enemy above the goal is still pushed up.
        attack->knockY =
            std::clamp(liftRate * (centreOf(attack->rect()).y + liftAbove - c.y), liftMin, liftMax);
        show(commonEffect(fx::hitDark, c));
        playSE(sound_, soundVolume_);
    }

private:
    std::int32_t sound_;
    float soundVolume_;
};

class OrbShot final : public DarkShot {
public:
    OrbShot(GameScene& scene, PlayerCharacter* owner, float px, float py, std::int32_t layer,
            std::int32_t level)
        : DarkShot(scene, owner, px, py, layer, se::sha04, 0.8f) {
        AttackSpec spec = orbHit;
        // Replaces the table's zero before the attack is made: level 1 gives 36, level 3 gives 60.
        spec.power = 12 * (level + 2);
        attack = makeAttack(spec, [this](const DefenceRect& struck) { onHit(struck); });
    }

    void registerRects() override {
        // The visible orb begins on the same frame as its rect, and any velocity left is cleared
        // so that the two stay on one spot.
        if (frame == orb.first) {
            holdEffect(fx::dark03);
            vx = 0.0f;
            vy = 0.0f;
        }
        if (frame >= orb.first && frame <= orb.last) {
            // An enemy struck longer ago than the interval drops out of the memory and can be hit
            // again. Without this the orb would hit each enemy once in its whole window.
            attack->getCollisionHistory()->forgetOlderThan(orb.rehit);
            attack->setRect({x - orb.half, y - orb.half, 2.0f * orb.half, 2.0f * orb.half});
            addAttackRect(attack);
        }
        if (frame == orb.first) {
            owner->playSE(se::swing17, 0.9f);
        }
        followHeld();
    }

private:
    std::int32_t life() const override { return orb.life; }
};

class CrossShot final : public DarkShot {
public:
    // Only the start height is raised here; the x stays that of the strike point.
    CrossShot(GameScene& scene, PlayerCharacter* owner, float px, float py, std::int32_t layer)
        : DarkShot(scene, owner, px, py + cross.dropFrom, layer, se::hitS09, 0.9f) {
        vy = -cross.dropSpeed;
        attack = makeAttack(crossHit, [this](const DefenceRect& struck) { onHit(struck); });
    }

    void registerRects() override {
        // Ends the drop after its first frame. Both blades are measured from the y reached by
        // then, so a later stop would shift them.
        if (frame == 1) {
            holdEffect(fx::dark04);
            vx = 0.0f;
            vy = 0.0f;
        }
        CollisionHistory& history = *attack->getCollisionHistory();
        if (frame >= cross.upFirst && frame <= cross.upLast) {
            history.forgetOlderThan(cross.upRehit);
            // Reaches from the shot's own y upward, not around it, so the blade stands on the
            // ground.
            attack->setRect({x - cross.upHalf, y, 2.0f * cross.upHalf, cross.upHeight});
            addAttackRect(attack);
        }
        if (frame >= cross.wideFirst && frame <= cross.wideLast) {
            // Spans 200 to 260 above the ground, 300 to either side; an enemy lower than that
            // passes beneath it.
            attack->setRect(
                {x - cross.wideHalf, y + cross.wideRise, 2.0f * cross.wideHalf, cross.wideHeight});
            addAttackRect(attack);
            history.forgetOlderThan(cross.wideRehit);
        }
        // Falls between the two windows, after frame 18 and before frame 40. Enemies hit by the
        // upright blade are thus open to the wide one from its first frame, and the raised power
        // can't reach the upright one.
        if (frame == cross.resetAt) {
            history.clear();
            // The raw 128 passes through the owner's damage modifier as magic damage first, so her
            // modifiers count for the second blade too.
            attack->power =
                owner->modifyDealtDamage(cross.widePower, static_cast<std::int32_t>(DamageType::magic));
        }
        // The first sound goes with the effect on frame 1, five frames ahead of the upright
        // blade's rect; the second goes with the wide blade itself.
        if (frame == 1 || frame == cross.wideFirst) {
            owner->playSE(se::swing17, 0.9f);
        }
        followHeld();
    }

private:
    std::int32_t life() const override { return cross.life; }
};

} // namespace

ActDark::ActDark(PlayerCharacter& owner, std::int32_t level) : SakiCast(owner, darkCast), level(level) {}

// On the target's centre, also in the air; without one 200 ahead at her height.
void ActDark::cast() {
    PlayerCharacter& h = heroine();
    StrikePoint at = strikePoint(h);
    if (const auto target = h.getTarget()) {
        // Replaces the height alone and keeps the strike point's x, which lets the orb meet an
        // airborne target.
        at.y = target->y;
    }
    h.scene->addShot(vx::makeShared<OrbShot>(*h.scene, &h, at.x, at.y, h.layer, level));
}

ActDark2::ActDark2(PlayerCharacter& owner) : SakiCast(owner, darkCast) {}

// Uses the strike point as it stands: the drop settles the height, so a target's own height isn't
// looked up.
void ActDark2::cast() {
    PlayerCharacter& h = heroine();
    const StrikePoint at = strikePoint(h);
    h.scene->addShot(vx::makeShared<CrossShot>(*h.scene, &h, at.x, at.y, h.layer));
}

// The cast is created along with the chant, so the level is fixed when the chant begins.
SpellDark::SpellDark(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, soulChant, vx::makeShared<ActDark>(owner, level)) {}

SpellDark2::SpellDark2(PlayerCharacter& owner)
    : PlayerSpell(owner, evilChant, vx::makeShared<ActDark2>(owner)) {}

vx::SharedPtr<PlayerSkill> createEvilArt(PlayerCharacter& owner, int, int, int keptSpellKind) {
    return castOrChant<ActDark2, SpellDark2>(owner, evilKind, keptSpellKind);
}

// Passes the fixed orb level to whichever of the two is made, so chant and cast agree on the
// power.
vx::SharedPtr<PlayerSkill> createSoulArt(PlayerCharacter& owner, int, int, int keptSpellKind) {
    return castOrChant<ActDark, SpellDark>(owner, soulKind, keptSpellKind, orbLevel);
}

// Goes straight to the cast without consulting the kept spell, so this art has no chant.
vx::SharedPtr<PlayerSkill> createPoisonArt(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<ActDark>(owner, orbLevel);
}

} // namespace tesk::saki_skill
