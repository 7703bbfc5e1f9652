/*
 * Runs a two-stage thrust in which the frame of release sets everything that follows. While the
 * button is held update() only charges; on release it stores the frame in charge, and the dash
 * speed, the striking window and the end are all computed from that number. Two rects side by
 * side, blade and tip, go out while striking() holds. They share one callback and one collision
 * history, so the upkeep done on the blade's history serves both.
 */
#include "game/sera_skill/Horn.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 12;
// kind, {reaction, power (+6 a level), armour, rate drop, rate floor, level, stun, combo,
// knock-back at the start}, box; active frames follow the charge.
constexpr RectSpec bladeRect{0, {2, 20, 2, 2, 40, 14, 3, 32, 16.0f, 4.0f}, {0, 120, -60, 60}, 0, 0};
constexpr RectSpec tipRect{0, {2, 20, 2, 2, 40, 14, 3, 32, 16.0f, 4.0f}, {120, 150, -60, 60}, 0, 0};
constexpr std::int32_t powerPerLevel = 6;
constexpr std::int32_t minCharge = 5, maxCharge = 60;
constexpr std::int32_t dashDelay = 3; // after the release
constexpr std::int32_t forgetAfter = 3;

namespace fx {
constexpr std::int32_t thrust = 40, lightHit = 28;
} // namespace fx

constexpr HitRecipe hornHit{
    {{{CommonSE::hitS03b, 0.9f}}}, {{{fx::lightHit}}}, HitPoint::midpoint, false, 2, 8.0f, 2};

constexpr std::array<PoseCell, 1> chargeCells{{{0, 0, 0}}};
constexpr PoseTable chargePose{22, 256, 128, chargeCells};
constexpr std::array<PoseCell, 1> dashCells{{{0, 256, 0}}};
constexpr PoseTable dashPose{22, 256, 128, dashCells};

// Works on a copy, so the shared constants stay as they are. Level 3 gives 20 + 6 * 3 = 38.
RectSpec levelled(RectSpec spec, std::int32_t level) {
    spec.attack.power += powerPerLevel * level;
    return spec;
}

} // namespace

Horn::Horn(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner) {
    paySp(owner, spCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    auto onHit = [&owner, this](const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        runHitRecipe(owner, hornHit, *blade, struck); // the spark lies toward the blade, also for the tip
        // Every enemy hit adds another thrust effect ahead of her, led by three frames of her
        // horizontal speed. At a speed of 26.4 that is 79.2 + 40, about 119 px in front.
        auto flash = owner.createEffect(fx::thrust, owner.x, owner.y, owner.depth);
        flash->addLocation(3.0f * owner.vx, owner.vy, 0.0f);
        flash->addLocation(forward(40.0f), 0.0f, 0.0f);
        owner.scene->addObject(vx::makeShared<EffectObject>(*owner.scene, owner.layer, std::move(flash),
                                                            owner.facingLeft, 0.8f));
    };
    blade = makeArtRect(owner, levelled(bladeRect, level), DamageType::sword, onHit);
    // The blade must exist first, because the tip takes over its history; an enemy inside both
    // boxes is then struck by one of them, not by both.
    tip =
        makeArtRect(owner, levelled(tipRect, level), DamageType::sword, onHit, blade->getCollisionHistory());
    effect = owner.createEffect(fx::thrust, owner.x, owner.y, owner.depth);
}

// Longer charges strike for longer, with integer halves. Charge 5 strikes on frames 8 to 17,
// charge 60 on frames 63 to 100.
bool Horn::striking() const {
    return released && frame >= charge + dashDelay && frame <= charge + charge / 2 + 10;
}

void Horn::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    effect->setLocation(h.x, h.y, h.depth);
    if (!released) {
        chargeFrame(*this, 40.0f);
        // Letting go before frame 5 does not release at once: the button is looked at again on
        // frame 5. At frame 60 the dash starts even if it is still held.
        if ((frame >= minCharge && !held(HoldKey::arts)) || frame >= maxCharge) {
            charge = frame;
            h.scene->addObject(vx::makeShared<EffectObject>(*h.scene, h.layer, h.facingLeft, 0.8f, effect));
            released = true;
        }
    }
    blade->getCollisionHistory()->forgetOlderThan(forgetAfter);
    if (released) {
        if (frame == charge + dashDelay) {
            h.playSeraVoice(57, true, 1.0f, 0.0f);
            // The frame here is charge + 3, so the speed runs from 26.4 at the shortest charge to
            // 70.4 at the longest.
            h.vx = forward(0.8f * static_cast<float>(frame) + 20.0f);
            h.vy = 4.0f;
        }
        if (tryChainCancel()) {
            return;
        }
        // Ten frames after the last striking frame: frame 27 for charge 5, frame 110 for charge
        // 60.
        if (frame >= charge + charge / 2 + 20) {
            endArt(ArtEnd::groundOrFall);
            return;
        }
    }
    // The blade carries enemies along at her own speed, while the tip gives half of it plus 4
    // forward. At vx 26.4 and vy 4 the blade pushes by 26.4 and 6, the tip by 17.2 and 4. Set on
    // each frame, since her speed changes during the dash.
    blade->knockX = h.vx;
    blade->knockY = h.vy + 2.0f;
    tip->knockX = forward(4.0f) + h.vx * 0.5f;
    tip->knockY = h.vy * 0.5f + 2.0f;
}

// Shifts the shared history by one frame for each frame of hit stop, so that the wait before the
// next strike counts dash frames only.
void Horn::updateHitStop() {
    blade->getCollisionHistory()->delayOneFrame();
}

void Horn::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    if (!striking()) {
        return;
    }
    blade->setRect(placeBox(h, bladeRect.box));
    tip->setRect(placeBox(h, tipRect.box));
    h.addAttackRect(tip);
    h.addAttackRect(blade);
}

void Horn::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), released ? dashPose : chargePose, frame);
}

} // namespace tesk::sera_skill
