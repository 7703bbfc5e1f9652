/*
 * Performs the attack Saki makes when she swaps in during a chain. She is thrown past the target
 * in one update, turns round, backs off briefly, then cuts upward through it and ends at frame 16.
 * Movement is driven by setting speeds per frame, while the attack rectangle is placed on the
 * target instead of on her. Without a target the same sequence runs from her own position.
 */
#include "game/saki_skill/CCASlash1.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include "engine/game/EffectPlayback.h"

#include <array>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
constexpr RectSpec cutRectSpec{0, {2, 50, 5, 0, 97, 12, 12, 26, -12.0f, 16.0f}, {-60, 120, -30, 150}, 6, 9};
constexpr float targetCutSize = 180.0f;
// She has no body rectangle before this frame, which covers the jump past the target and the start
// of the cut.
constexpr std::int32_t bodyFrom = 8;
constexpr std::int32_t showFrame = 4;
constexpr std::int32_t turnFrame = 14;
constexpr std::int32_t endFrame = 16;
constexpr float warpAhead = 40.0f;
constexpr float warpBelow = 40.0f;
constexpr std::int32_t slashEffectId = 30;
constexpr std::int32_t sparks2 = 23;

constexpr HitRecipe cutHit{{{{CommonSE::hit17, 0.9f}}},
                           {{{CommonEffect::hit, true}, {sparks2}}},
                           HitPoint::attackCentre,
                           false,
                           4,
                           0.0f,
                           0,
                           0,
                           false};

// The 0 in the last row is not a limit: cellIndex never reads it, and the row holds from frame 9
// on.
constexpr std::array<PoseCell, 3> dashCells{{{4, 0, 0}, {8, 384, 0}, {0, 0, 384}}};
constexpr PoseTable dashPose{PlayerImage::sakiAttack1 + 4, 384, 384, dashCells};

} // namespace

CCASlash1::CCASlash1(PlayerCharacter& owner, vx::SharedPtr<Character> target)
    : ArtAction(owner), slashEffect(owner, slashEffectId), swapTarget(std::move(target)) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSakiVoice(56, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, cutRectSpec, DamageType::plain, cutHit);
    slashEffect.playback()->setSpeed(1.0f);
}

void CCASlash1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    slashEffect.follow(h, -5.0f, -5.0f);
    // The whole distance is set as speed on frame 1 and must be cancelled on frame 2, or she would
    // keep flying at that rate.
    if (frame == 1) {
        warp();
    } else if (frame == 2) {
        h.vx = 0.0f;
        h.vy = 0.0f;
    }
    if (frame == showFrame) {
        slashEffect.show(h, 0.8f);
    }
    if (frame == 3 || frame == 4) {
        h.vx = forward(-5.0f);
        // Frames 5 to 10 set six steps of 16 and 20, which adds up to 96 forward and 120 up if
        // nothing stops her.
        h.vy = -5.0f;
    } else if (frame >= 5 && frame <= 10) {
        h.vx = forward(16.0f);
        h.vy = 20.0f;
    } else if (frame == 11) {
        h.vx = forward(8.0f);
        h.vy = 12.0f;
    }
    if (frame == turnFrame) {
        // Turns her towards the target's current side. Without one, the flip undoes the turn made
        // in warp.
        h.facingLeft = swapTarget ? swapTarget->x < h.x : !h.facingLeft;
    }
    if (frame >= endFrame) {
        h.vx = 0.0f;
        h.vy = 0.0f;
        endArt(ArtEnd::clear);
    }
}

// Two frames ahead of the target (or from where she stands), 40 beyond it and 40 below.
void CCASlash1::warp() {
    PlayerCharacter& h = heroine();
    float px = h.x;
    float py = h.y;
    if (swapTarget) {
        px = swapTarget->x + 2.0f * swapTarget->vx;
        py = swapTarget->y + 2.0f * swapTarget->vy;
    }
    // Uses the facing from before the flip below, so she lands on the far side. Facing right at x
    // 100 with the target at 300 moving 5 per frame, the goal is 310 + 40 = 350 and vx becomes
    // 250.
    px += forward(warpAhead);
    h.vx = px - h.x;
    h.vy = py - warpBelow - h.y;
    h.facingLeft = !h.facingLeft;
    // Damping and gravity are cleared so that they do not take anything from the speed just
    // computed.
    h.dampingX = 0.0f;
    h.dampingY = 0.0f;
    h.gravity = 0.0f;
}

WorldRect CCASlash1::cutRect() const {
    if (!swapTarget) {
        return placeBox(heroine(), cutRectSpec.box);
    }
    // The square starts at the target's x and extends the way it faces: for a target at 500 facing
    // left it spans 320 to 500. Her own position plays no part, so a blocked warp does not shift
    // it.
    const float x0 = swapTarget->facingLeft ? swapTarget->x - targetCutSize : swapTarget->x;
    return {x0, swapTarget->y, targetCutSize, targetCutSize};
}

void CCASlash1::registerRects() {
    PlayerCharacter& h = heroine();
    if (frame >= bodyFrom) {
        h.addBodyRect();
    }
    if (cutRectSpec.activeAt(frame)) {
        // Placed again on each active frame because the target may have moved; the same rectangle
        // object is registered each time.
        rect->setRect(cutRect());
        h.scene->addAttackRect(rect);
    }
}

void CCASlash1::draw(vx::game::Graphics3D& graphics) {
    drawAttack5Dash(*this, graphics);
}

// Needs just an art's heroine and frame, so another art with the same frame timing can share this
// pose.
void drawAttack5Dash(const ArtAction& action, vx::game::Graphics3D& graphics) {
    drawPose(graphics, action.heroine(), dashPose, action.frame);
}

} // namespace tesk::saki_skill
