/*
 * Carries out Sera's wind, cross and heal spells. Each spell is a PlayerSpell chant built together
 * with the cast that follows it. The wind and cross casts put a SpellShot at the target or ahead
 * of her, while the heal cast restores HP in pulses from its own update(). SpellShot runs the
 * effect, lifetime and rect registration, and asks the concrete shot through onFrame() and box()
 * what happens on a frame and where it strikes.
 */
#include "game/sera_skill/SeraSpells.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/player/Saki.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>
#include <array>

namespace tesk::sera_skill {
namespace {

// chant frames, SP, voice, kept kind (none), chant effect, ready effect
constexpr SpellSpec windChant{30, 28, 71, PlayerCharacter::noKeptSpell, 57, 63};
constexpr SpellSpec crossChant{60, 30, 70, PlayerCharacter::noKeptSpell, 56, 62};
// Kept as single numbers because the heal's voice is chosen when the spell is made, so its
// SpellSpec cannot be a constant like the two above.
constexpr std::int32_t healChantFrames = 60, healCost = 30, healChantEffect = 56, healReadyEffect = 62;

// voice, cast effect, shot frame, movement, end frame, end
constexpr CastSpec windCast{58, 69, 4, CastMove::hang, 60, ArtEnd::clear};
constexpr CastSpec crossCast{58, 68, 4, CastMove::hang, 60, ArtEnd::clear};
// No shot frame is given: the healing comes from pulse(), not from a cast().
constexpr CastSpec healCast{-1, 68, -1, CastMove::hang, 45, ArtEnd::clear};
constexpr float windAhead = 200.0f, crossAhead = 300.0f, crossUp = 100.0f;

constexpr std::int32_t shotLife = 80;

// {reaction, power (+6 a level), armour, rate drop, rate floor, level, stun, combo, knock-back}
constexpr AttackSpec windSpec{2, 32, 1, 6, 60, 0, 6, 18, 0.0f, 8.0f};
// Added to the base before the damage modifiers: level 3 gives 32 + 18 = 50.
constexpr std::int32_t windPerLevel = 6;
// Strikes open on frames 10, 15, 20, 25 and 30, so one target can be struck up to five times.
constexpr std::int32_t windFirst = 10, windLast = 30, windPeriod = 5;
constexpr WorldRect windBox{-60.0f, -80.0f, 120.0f, 160.0f};

// The same rect strikes as both bars; its memory is cleared between them.
constexpr AttackSpec crossSpec{2, 115, 3, 10, 80, 0, 8, 24, 0.0f, 14.0f};
constexpr std::int32_t crossPerLevel = 15;
// The memory is cleared on frame 16, in the gap between the bars. An earlier clear would let the
// horizontal bar strike twice, and one after frame 21 could do the same for the vertical bar.
constexpr std::int32_t barFirst = 13, barLast = 15, poleFirst = 21, poleLast = 23, crossReset = 16;
constexpr std::int32_t crossFade = 40;
constexpr WorldRect barBox{-160.0f, -40.0f, 320.0f, 80.0f};
// Reaches 280 down and 200 up from the shot. Cast without a target, the shot stands 100 above her,
// so the bar spans her y - 180 to y + 300.
constexpr WorldRect poleBox{-40.0f, -280.0f, 80.0f, 480.0f};

// Six pulses, on frames 6 to 36. At 35 HP each she regains up to 210; Saki at level 2 gets 20 + 30
// = 50 a pulse, up to 300.
constexpr std::int32_t healPeriod = 6, healLastPulse = 36, healCancel = 36;
constexpr std::int32_t selfHeal = 35, sakiHealBase = 20, sakiHealPerLevel = 15;
constexpr float lowHpShare = 0.3f;

namespace fx {
constexpr std::int32_t wind = 124, cross = 123, heal = 81;
} // namespace fx
namespace se {
constexpr std::int32_t swing = 31, power = 29, powerFade = 30;
} // namespace se

constexpr HitRecipe windHit{{{{CommonSE::hitS03a, 0.8f}}},
                            {{{CommonEffect::hitWind, true}}},
                            HitPoint::struckCentre,
                            true,
                            0,
                            12.0f,
                            4,
                            0,
                            false};
constexpr HitRecipe crossHit{{{{CommonSE::hitS05, 0.8f}}},
                             {{{CommonEffect::hitHoly, true}}},
                             HitPoint::struckCentre,
                             true,
                             0,
                             12.0f,
                             4,
                             0,
                             false};

// The second number is how many updates the effect is run ahead when it appears: 4 for the wind,
// none for the cross. A look stores its recipe's address, so the recipe has to outlive the shots.
constexpr SpellShot::Look windLook{fx::wind, 4, 1.0f, 1.0f, &windHit};
constexpr SpellShot::Look crossLook{fx::cross, 0, 0.5f, 1.0f, &crossHit};

constexpr std::array<PoseCell, 1> attack9Cells{{{0, 0, 0}}};
constexpr PoseTable attack9Pose{24, 128, 128, attack9Cells};

AttackSpec holySpec(const PlayerCharacter& owner, AttackSpec spec, std::int32_t extra) {
    spec.power = owner.modifyDealtDamage(spec.power + extra, static_cast<std::int32_t>(DamageType::holy));
    return spec;
}

WorldRect around(float x, float y, const WorldRect& box) {
    return {x + box.x, y + box.y, box.w, box.h};
}

// A missing heroine does not count as low. The limit itself does: 60 of 200 HP is low.
bool lowHp(const FightingCharacter* heroine) {
    return heroine && static_cast<float>(heroine->hp) / static_cast<float>(heroine->maxHp) <= lowHpShare;
}

} // namespace

SpellWind1::SpellWind1(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, windChant, vx::makeShared<ActWind1>(owner, level)) {}

SpellCross::SpellCross(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner, crossChant, vx::makeShared<ActCross>(owner, level)) {}

SpellHeal::SpellHeal(PlayerCharacter& owner, std::int32_t level)
    : PlayerSpell(owner,
                  {healChantFrames, healCost, voiceFor(owner), PlayerCharacter::noKeptSpell, healChantEffect,
                   healReadyEffect},
                  vx::makeShared<ActHeal>(owner, level)) {}

// Called while the base class's arguments are being built, so it may use the owner but no state of
// the spell. Low HP of either heroine moves the pair of voices from 66 and 67 to 68 and 69.
std::int32_t SpellHeal::voiceFor(PlayerCharacter& owner) {
    const std::int32_t first = lowHp(&owner) || lowHp(owner.scene->getSaki().get()) ? 68 : 66;
    return first + static_cast<std::int32_t>(randomChoice(*owner.scene, {1, 1}));
}

void SeraCast::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), attack9Pose, frame);
}

// A target's position is taken as it is, without ahead or up. With none, a cross cast at (500,
// 100) facing right lands at (800, 200).
void targetOrAhead(const ArtAction& action, float ahead, float up, float& x, float& y) {
    const PlayerCharacter& h = action.heroine();
    if (const auto target = h.getTarget()) {
        x = target->x;
        y = target->y;
        return;
    }
    x = h.x + action.forward(ahead);
    y = h.y + up;
}

ActWind1::ActWind1(PlayerCharacter& owner, std::int32_t level) : SeraCast(owner, level, windCast) {}

// The position is read once, at the cast; the slash gets no speed and does not follow a target
// that moves on.
void ActWind1::cast() {
    PlayerCharacter& h = heroine();
    float sx = 0.0f, sy = 0.0f;
    targetOrAhead(*this, windAhead, 0.0f, sx, sy);
    h.scene->addShot(vx::makeShared<Wind1Slash>(h, sx, sy, h.layer, level));
}

ActCross::ActCross(PlayerCharacter& owner, std::int32_t level) : SeraCast(owner, level, crossCast) {}

void ActCross::cast() {
    PlayerCharacter& h = heroine();
    float sx = 0.0f, sy = 0.0f;
    targetOrAhead(*this, crossAhead, crossUp, sx, sy);
    h.scene->addShot(vx::makeShared<CrossSlash>(h, sx, sy, h.layer, level));
}

ActHeal::ActHeal(PlayerCharacter& owner, std::int32_t level) : SeraCast(owner, level, healCast) {}

std::int32_t ActHeal::cancelFrame() const {
    return healCancel;
}

void ActHeal::update() {
    // The pulses come before the cast frame's cancel and end, on the frame the base is about to count.
    const std::int32_t next = frame + 1;
    // Who is healed is settled on the first frame by holding Up; pressing or releasing it later
    // changes nothing.
    if (next == 1) {
        healSaki = held(HoldKey::up);
    }
    if (next % healPeriod == 0 && next <= healLastPulse) {
        pulse();
    }
    CastAction::update();
}

// With Saki chosen but absent the pulse does nothing and does not fall back on the caster. A
// downed Saki at -80 HP goes to -30 with pulses of 50, then stops at 0.
void ActHeal::pulse() {
    PlayerCharacter& h = heroine();
    if (!healSaki) {
        h.hp = std::min(h.hp + selfHeal, h.maxHp);
        h.addEffectObject(fx::heal, 0.8f);
        return;
    }
    const auto saki = h.scene->getSaki();
    if (!saki) {
        return;
    }
    const std::int32_t amount = sakiHealBase + sakiHealPerLevel * level;
    // A downed Saki comes closer to 0 but is never revived by it.
    saki->hp = std::min(saki->hp + amount, saki->hp > 0 ? saki->maxHp : 0);
}

SpellShot::SpellShot(PlayerCharacter& owner, float px, float py, std::int32_t layer, const AttackSpec& spec,
                     const Look& look)
    : SeraShot(owner, px, py, 0.0f, 0.0f, layer, RectKind::player2, spec, 0), look_(look) {
    width = 10.0f;
    height = 10.0f;
    // Unlike a photon shot, a hit does not end this one: it stays for its full life and can strike
    // several enemies.
    attack->onHit = [this](const DefenceRect& struck) {
        runHitRecipe(this->owner, *look_.hit, *attack, struck);
    };
}

// The shot holds its playback itself, so it has to stop it when it goes. The pointer is still
// empty if the shot ends before its first registration.
SpellShot::~SpellShot() {
    if (effect) {
        effect->stop();
    }
}

void SpellShot::update() {
    ++frame;
    if (effect) {
        effect->update();
    }
    // The hook runs before this frame's rects are registered, so a memory cleared in it counts for
    // the same frame.
    onFrame();
    if (frame == shotLife) {
        alive = false;
    }
}

void SpellShot::registerRects() {
    if (frame == 1) {
        effect = owner.createEffect(look_.effect, x, y, depth);
        for (std::int32_t i = 0; i < look_.advance; ++i) {
            effect->update();
        }
        // A negative horizontal scale mirrors the effect for a shot fired to the left.
        effect->setScale(firedLeft ? -look_.scale : look_.scale, look_.scale, look_.scaleZ);
        vx = 0.0f;
        vy = 0.0f;
    }
    // No box means no strike on this frame, though the effect is still kept in place. The defence
    // rect is moved along but not registered.
    if (const auto rect = box()) {
        attack->setRect(*rect);
        defence->setRect(*rect);
        addAttackRect(attack);
    }
    if (effect) {
        effect->setLocation(x, y, depth);
    }
}

void SpellShot::draw(vx::game::Graphics3D& graphics) {
    drawPlayback(graphics, effect);
}

ActWind1::Wind1Slash::Wind1Slash(PlayerCharacter& owner, float px, float py, std::int32_t layer,
                                 std::int32_t level)
    : SpellShot(owner, px, py, layer, holySpec(owner, windSpec, windPerLevel * level), windLook) {}

void ActWind1::Wind1Slash::onFrame() {
    // Frames 7, 12, 17, 22 and 27: each swing sounds 3 frames ahead of the strike it announces.
    if (frame >= 7 && frame <= 27 && frame % windPeriod == 2) {
        owner.playSE(se::swing, 1.0f);
    }
    if (frame >= windFirst && frame <= windLast && frame % windPeriod == 0) {
        attack->getCollisionHistory()->clear(); // each pulse may strike again
    }
}

std::optional<WorldRect> ActWind1::Wind1Slash::box() const {
    if (frame < windFirst || frame > windLast) {
        return std::nullopt;
    }
    return around(x, y, windBox);
}

ActCross::CrossSlash::CrossSlash(PlayerCharacter& owner, float px, float py, std::int32_t layer,
                                 std::int32_t level)
    : SpellShot(owner, px, py, layer, holySpec(owner, crossSpec, crossPerLevel * level), crossLook) {}

void ActCross::CrossSlash::onFrame() {
    // Each bar's sound falls on the first frame its box is live.
    if (frame == barFirst || frame == poleFirst) {
        owner.playSE(se::power, 1.0f);
    }
    if (frame == crossReset) {
        attack->getCollisionHistory()->clear(); // the vertical bar may strike again
    }
    if (frame == crossFade) {
        owner.playSE(se::powerFade, 0.8f);
    }
}

// Horizontal bar on frames 13 to 15, vertical on 21 to 23; in between and afterwards the cross is
// seen but strikes nothing.
std::optional<WorldRect> ActCross::CrossSlash::box() const {
    if (frame >= barFirst && frame <= barLast) {
        return around(x, y, barBox);
    }
    if (frame >= poleFirst && frame <= poleLast) {
        return around(x, y, poleBox);
    }
    return std::nullopt;
}

} // namespace tesk::sera_skill
