/*
 * Charges for as long as Arts is held, then strikes once with values computed from the length of
 * the charge. Until the release update only counts frames and watches the key; the release stores
 * the frame in charge, and the blow, the cancel and the ending are counted from there.
 * registerRects rebuilds the blow from blowAt on each striking frame and puts it into the rect
 * made by the constructor. The effect follows her from the start but joins the scene at the
 * release.
 */
#include "game/sera_skill/Strike.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/StopEffect.h"
#include "game/sera_skill/SeraArtKit.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>
#include <array>

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 15;
// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back} at no
// charge, box above her (both facings); active frames follow the charge.
constexpr RectSpec blowRect{0, {2, 60, 5, 7, 80, 100, 12, 20, 0.0f, 12.0f}, {-40, 40, 80, 240}, 0, 0};
constexpr std::int32_t minCharge = 19; // released once frame > 18 and Arts is up
constexpr std::int32_t fullCharge = 120;
constexpr std::int32_t blowFirst = 3, blowLast = 6; // after the release; the cancel opens at the last
constexpr std::int32_t endAfter = 30;
constexpr float floatGravity = 0.2f;
constexpr std::int32_t freezeFrames = 5;

namespace fx {
constexpr std::int32_t strike = 43, slashHitRenew = 24, smashHit = 27, sparks = 22, clash = 87, lightHit = 28;
} // namespace fx

// The first spark is started by hand at the midpoint; the rest follow there.
constexpr HitRecipe strikeHit{{{{CommonSE::hitS05, 0.9f}}},
                              {{{fx::smashHit}, {fx::sparks}, {fx::clash}, {fx::lightHit}}},
                              HitPoint::midpoint,
                              false,
                              16,
                              33.0f,
                              12};

constexpr std::array<PoseCell, 3> chargeCells{{{6, 0, 0}, {12, 128, 0}, {13, 256, 0}}};
constexpr PoseTable chargePose{26, 128, 384, chargeCells};
constexpr std::array<PoseCell, 2> blowCells{
    {{blowLast, 384, 0}, {blowLast + 1, 0, 384}}}; // by frames since the release
constexpr PoseTable blowPose{26, 128, 384, blowCells};

} // namespace

// A charge of 60 gives power 60 + 100 = 160, armour damage 5 + 5 = 10, 20 + 5 = 25 combo frames
// and a lift of 12 + 15 = 27. At 120 or more these are 460, 30, 45 and 42. The divisions truncate
// in two steps, so their order matters: a charge of 23 adds 11 power, where c * c / 36 would add
// 14. Below 24 grown is 0.
AttackSpec Strike::blowAt(std::int32_t charge) {
    const std::int32_t c = std::min(charge, fullCharge);
    const std::int32_t grown = ((c / 24) * c) / 24;
    AttackSpec spec = blowRect.attack;
    spec.power += ((c / 6) * c) / 6;
    spec.armourDamage += grown;
    spec.comboFrames += grown;
    spec.knockY += static_cast<float>(c / 4);
    return spec;
}

Strike::Strike(PlayerCharacter& owner) : ArtAction(owner) {
    paySp(owner, spCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    // Built with the uncharged values, which registerRects replaces before the rect is ever
    // offered. Each enemy struck spawns its own freeze.
    rect = makeArtRect(owner, blowRect, DamageType::sword, [&owner, this](const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        hitWithEffectAt(owner, strikeHit, *rect, struck, fx::slashHitRenew,
                        midpoint(centreOf(rect->rect()), centreOf(struck.rect())));
        StopEffect::spawn(freezeFrames, *owner.scene);
    });
    effect = owner.createEffect(fx::strike, owner.x, owner.y, owner.depth);
}

void Strike::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    effect->setLocation(h.x, h.y, h.depth);
    if (!released) {
        chargeFrame(*this, 0.0f);
        // Released at the earliest, on frame 19, the blow strikes on frames 22 to 25, the cancel
        // opens on 25 and the art ends on 49.
        if (frame >= minCharge && !held(HoldKey::arts)) {
            charge = frame;
            h.scene->addObject(vx::makeShared<EffectObject>(*h.scene, h.layer, h.facingLeft, 1.0f, effect));
            released = true;
        }
    }
    if (!released) {
        return;
    }
    // The voice and the small lift come with the first striking frame, not with the release.
    if (frame == charge + blowFirst) {
        h.playSeraVoice(57, true, 1.0f, 0.0f);
        h.vy = 1.0f;
    }
    h.gravity = floatGravity;
    if (cancelFrom(charge + blowLast)) {
        return;
    }
    if (frame >= charge + endAfter) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Strike::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    // The released test is needed because charge is 0 until then, and frames 3 to 6 of the charge
    // would otherwise strike.
    if (!released || frame < charge + blowFirst || frame > charge + blowLast) {
        return;
    }
    // Starting from fresh values each frame keeps her damage rate from being applied on top of
    // itself.
    AttackSpec blow = blowAt(charge);
    blow.power = h.modifyDealtDamage(blow.power, static_cast<std::int32_t>(DamageType::sword));
    rect->setSpec(blow);
    rect->setRect(placeBox(h, blowRect.box));
    h.addAttackRect(rect);
}

void Strike::draw(vx::game::Graphics3D& graphics) {
    // The blow's poses count from the release, so they run the same after any length of charge.
    if (released) {
        drawPose(graphics, heroine(), blowPose, frame - charge);
    } else {
        drawPose(graphics, heroine(), chargePose, frame);
    }
}

} // namespace tesk::sera_skill
