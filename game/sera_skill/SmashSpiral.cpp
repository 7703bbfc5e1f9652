/*
 * Drives two sword arts built on the same plan: the constructor pays, creates the effect and
 * builds the attack rect, and update then steers her velocity by frame number. The effect is moved
 * to her every frame but handed to the scene only at a set frame, 8 for the slam and 1 for the
 * spin. registerRects offers her body and the blow and settles whether the effect is paused. Both
 * arts leave through a cancel or through their end frame, and their destructors stop the effect.
 */
#include "game/sera_skill/SmashSpiral.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <array>

namespace tesk::sera_skill {
namespace {

namespace fx {
constexpr std::int32_t smash = 37, spiral = 38, slashHitRenew = 24, slashHit2 = 25, sparks2 = 23,
                       slashHit3 = 26, smashHit = 27;
} // namespace fx

constexpr std::int32_t smashCost = 18;
// kind, {reaction, power (+20 a level), armour, rate drop, rate floor, level, stun, combo,
// knock-back}, box, frames
constexpr RectSpec smashRect{0, {3, 90, 18, 7, 60, 14, 10, 26, 40.0f, 15.0f}, {-20, 240, -60, 220}, 18, 19};
constexpr std::int32_t smashPerLevel = 20;
constexpr std::int32_t hopFrames = 4, slamFrame = 12, showFrame = 8, smashCancel = 14, smashEnd = 30;
constexpr HitRecipe smashHit{{{{CommonSE::hitS11a, 0.9f}}},
                             {{{fx::slashHitRenew}, {fx::smashHit}}},
                             HitPoint::midpoint,
                             false,
                             9,
                             33.0f,
                             12};

constexpr std::int32_t spiralCost = 16;
constexpr RectSpec spiralRect{0, {2, 23, 3, 2, 30, 14, 3, 26, 0.0f, 8.0f}, {-160, 160, -30, 75}, 5, 24};
constexpr float spinGravity = 0.3f;
constexpr std::int32_t spiralCancel = 20, spiralEnd = 54;
// Both sounds are at the hit; the second, quieter one is halved again as a repeat.
constexpr HitRecipe spiralHit{{{{CommonSE::hitS03a, 0.9f}, {CommonSE::hitS03a, 0.6f}}},
                              {{{fx::slashHit2}, {fx::sparks2}, {fx::slashHit3}}},
                              HitPoint::midpoint,
                              false,
                              2,
                              11.0f,
                              4};

constexpr std::array<PoseCell, 3> smashCells{{{12, 0, 0}, {18, 256, 0}, {0, 0, 128}}};
constexpr PoseTable smashPose{21, 256, 128, smashCells};
// The two spin poses alternate every 4 frames while the spin strikes.
constexpr std::array<PoseCell, 8> spiralCells{
    {{3, 0, 0}, {7, 256, 0}, {11, 0, 0}, {15, 256, 0}, {19, 0, 0}, {23, 256, 0}, {24, 0, 0}, {0, 256, 0}}};
constexpr PoseTable spiralPose{27, 256, 128, spiralCells};

// Puts an effect the art already holds into the scene, so that the art can go on moving, pausing
// and stopping it.
void showKept(PlayerCharacter& h, const vx::SharedPtr<vx::game::EffectPlayback>& effect, float scale) {
    h.scene->addObject(vx::makeShared<EffectObject>(*h.scene, h.layer, h.facingLeft, scale, effect));
}

} // namespace

Smash1::Smash1(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner) {
    paySp(owner, smashCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(56, true, 1.0f, 0.0f);
    RectSpec spec = smashRect;
    // At level 3 the power is 90 + 60 = 150. The change is made on a copy, so the shared constant
    // keeps its base value.
    spec.attack.power += smashPerLevel * level;
    rect = makeRecipeRect(owner, spec, DamageType::sword, smashHit);
    effect = owner.createEffect(fx::smash, owner.x, owner.y, owner.depth);
}

// Stopping here covers both ways out, the cancel and the end frame.
Smash1::~Smash1() {
    effect->stop();
}

void Smash1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    effect->setLocation(h.x, h.y, h.depth);
    effect->addLocation(0.0f, -40.0f, 0.0f);
    // Her rise is held at 6 through frame 4 and then left to the physics. Frame 12 subtracts from
    // whatever speed is left instead of setting it, and pulls harder when she is off the ground.
    if (frame <= hopFrames) {
        h.vy = 6.0f;
    } else if (frame == slamFrame) {
        h.vy -= h.onGround() ? 30.0f : 45.0f;
    }
    if (frame == showFrame) {
        showKept(h, effect, 1.8f);
    }
    // The window opens at frame 14, ahead of the striking frames 18 and 19.
    if (cancelFrom(smashCancel)) {
        return;
    }
    if (frame >= smashEnd) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Smash1::registerRects() {
    registerBodyAndArtRect(heroine(), rect, smashRect, frame);
    // The effect stands still for as long as her own physics is switched off, so the two stay in
    // step.
    effect->setPaused(heroine().physicsOffFrames != 0);
}

void Smash1::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), smashPose, frame);
}

Spiral::Spiral(PlayerCharacter& owner) : ArtAction(owner) {
    paySp(owner, spiralCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(56, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, spiralRect, DamageType::sword, spiralHit);
    effect = owner.createEffect(fx::spiral, owner.x, owner.y, owner.depth);
}

Spiral::~Spiral() {
    effect->stop();
}

void Spiral::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    effect->setLocation(h.x, h.y, h.depth);
    effect->addLocation(0.0f, 40.0f, 0.0f);
    // Old hits are dropped every frame so that the same enemy can be struck again during one spin.
    rect->getCollisionHistory()->forgetOlderThan(1);
    h.gravity = spinGravity;
    // Frames 1 to 4 hold her height and frames 8 to 11 lift her at 8. In between and afterwards
    // only gravity and the Arts key change vy.
    if (frame <= 4) {
        h.vy = 0.0f;
    } else if (frame >= 8 && frame <= 11) {
        h.vy = 8.0f;
    }
    // Left and right together cancel out. Over the 20 striking frames one key can add up to 20 to
    // vx. Holding Arts adds 0.3 a frame, the same figure as spinGravity; on frames 8 to 11 this
    // does not build up, because vy is set back to 8 each time.
    if (spiralRect.activeAt(frame)) {
        h.vx += (held(HoldKey::right) ? 1.0f : 0.0f) - (held(HoldKey::left) ? 1.0f : 0.0f);
        if (held(HoldKey::arts)) {
            h.vy += 0.3f;
        }
    }
    if (frame == 1) {
        showKept(h, effect, 1.2f);
    }
    if (cancelFrom(spiralCancel)) {
        return;
    }
    if (frame >= spiralEnd) {
        endArt(ArtEnd::groundOrFall);
    }
}

// Shifts the hit history along with the stop and pauses the effect; registerRects starts the
// effect again.
void Spiral::updateHitStop() {
    rect->getCollisionHistory()->delayOneFrame();
    effect->setPaused(true);
}

void Spiral::registerRects() {
    PlayerCharacter& h = heroine();
    // Enemies are carried along with her: at vx 12 and vy 8 the knock-back is 6 and 12. It must be
    // set before the rect is registered below, as it replaces the values of spiralRect.
    if (spiralRect.activeAt(frame)) {
        rect->knockX = h.vx * 0.5f;
        rect->knockY = h.vy * 0.5f + 8.0f;
    }
    registerBodyAndArtRect(h, rect, spiralRect, frame);
    effect->setPaused(false);
}

void Spiral::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), spiralPose, frame);
}

} // namespace tesk::sera_skill
