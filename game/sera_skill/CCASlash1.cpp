/*
 * Runs a short entry attack from one frame counter. update() steers her purely through velocity: a
 * one-frame jump to a start point beside the target, a fast dash past it, then a brake and a turn.
 * registerRects() reads the same counter to decide when her body and the slash exist, and places
 * the slash on the target if there is one. Whether that rect has hit then decides in update() if
 * an attack press may lead on to Punch1; otherwise the art clears itself.
 */
#include "game/sera_skill/CCASlash1.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraBasicAttacks.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>

namespace tesk::sera_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}; the box
// is placed by hand on frames 5-8.
constexpr RectSpec slashRect{0, {2, 50, 5, 0, 97, 14, 8, 24, 5.0f, 3.0f}, {}, 5, 8};
constexpr float slashSize = 180.0f;
constexpr float warpDistance = 300.0f;
constexpr std::int32_t dashFrame = 4;
constexpr float dashSpeed = 120.0f;
constexpr std::int32_t brakeFrame = 7;
constexpr std::int32_t turnFrame = 16;
constexpr std::int32_t chainFrame = 18;
constexpr std::int32_t endFrame = 20;
// Frames 1 to 7 register no body rect, which covers the warp and the fast part of the dash.
constexpr std::int32_t bodyFrame = 8;
constexpr std::int32_t stopFrames = 5;

namespace fx {
constexpr std::int32_t slash = 36, slashHitRenew = 24;
} // namespace fx

constexpr HitRecipe slashHit{{{{CommonSE::hitS03a, 0.9f}}},
                             {{{fx::slashHitRenew}}},
                             HitPoint::midpoint,
                             false,
                             0,
                             33.0f,
                             4,
                             stopFrames,
                             false};

constexpr std::array<PoseCell, 3> cells{{{4, 0, 1152}, {16, 128, 1152}, {0, 256, 1152}}};
constexpr PoseTable pose{ownSheet(1), 128, 128, cells};

} // namespace

CCASlash1::CCASlash1(PlayerCharacter& owner, vx::SharedPtr<Character> target)
    : ArtAction(owner), target(std::move(target)) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(72, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, slashRect, DamageType::plain, slashHit);
    // The playback exists from the start, but joins the scene only on dashFrame; update() keeps it
    // on her position in the meantime.
    effect = owner.createEffect(fx::slash, owner.x, owner.y, owner.depth);
    effect->setSpeed(1.0f);
}

void CCASlash1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    effect->setLocation(h.x, h.y, h.depth);
    h.terrainFriction = false;
    if (frame == 1) {
        // Leads the target by two frames of its own movement and puts the whole distance into one
        // frame of velocity. With her at x 100 facing right and a target at 500 moving at 5, aimX
        // is 510 and vx is 510 - 300 - 100 = 110. Without a target she is her own aim and jumps
        // 300 px backwards.
        const float aimX = target ? target->x + 2.0f * target->vx : h.x;
        const float aimY = target ? target->y + 2.0f * target->vy : h.y;
        h.vx = aimX + (h.facingLeft ? warpDistance : -warpDistance) - h.x;
        h.vy = aimY - h.y;
        h.dampingX = 0.0f;
        h.dampingY = 0.0f;
        h.gravity = 0.0f;
    }
    // The warp velocity may last one frame only, or she would cover the same distance again.
    if (frame == 2) {
        h.vx = 0.0f;
        h.vy = 0.0f;
    }
    if (frame == dashFrame) {
        // This speed stands for frames 4, 5 and 6, about 360 px, enough to carry her across the
        // 300 px warp offset.
        h.vx = forward(dashSpeed);
        h.vy = 10.0f;
        h.scene->addObject(vx::makeShared<EffectObject>(*h.scene, h.layer, h.facingLeft, 1.0f, effect));
    }
    if (frame == brakeFrame) {
        h.vx = forward(12.0f);
    }
    if (frame >= 8 && frame <= 14) {
        h.vy = 0.0f;
    }
    // A press on any frame is remembered, so an early one still chains once frame 18 is reached
    // and the slash has hit.
    chainRequest = chainRequest || pressed(HoldKey::attack);
    if (frame == turnFrame) {
        h.facingLeft = target ? target->x < h.x : !h.facingLeft;
    }
    // Tested before the end, so a chain still wins on frame 20; the return keeps clearAction()
    // from running after the hand-over.
    if (chainRequest && frame >= chainFrame && hasHit(*rect)) {
        turnToHeldDirection();
        continueWith(vx::makeShared<Punch1>(h, 0));
        return;
    }
    if (frame >= endFrame) {
        h.vx = 0.0f;
        h.vy = 0.0f;
        h.clearAction();
    }
}

void CCASlash1::registerRects() {
    PlayerCharacter& h = heroine();
    if (frame >= bodyFrame) {
        h.addBodyRect();
    }
    if (!slashRect.activeAt(frame)) {
        return;
    }
    if (target) {
        // The box hangs on the target, not on her: it reaches 180 px from the target's x toward
        // the side the target faces.
        rect->setRect(
            {target->facingLeft ? target->x - slashSize : target->x, target->y, slashSize, slashSize});
    } else {
        rect->setRect({h.facingLeft ? h.x - 140.0f : h.x - 40.0f, h.y - 60.0f, slashSize, slashSize});
    }
    h.scene->addAttackRect(rect); // no layer test: she may arrive on the partner's layer
}

void CCASlash1::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), pose, frame);
}

} // namespace tesk::sera_skill
