/*
 * Runs the ground combo and the slide as separate actions that replace one another. Each
 * constructor plays its sound and makes an attack rect of its own, so hasHit() asks about the
 * current move and not the one before. update() then counts frames, sets the speed and decides on
 * a link, cancel or end; registerRects() offers the rects by that frame count, and draw() picks
 * the pose by it.
 */
#include "game/sera_skill/SeraBasicAttacks.h"

#include "game/player/ArtEffects.h"
#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSquart.h"
#include "game/player/PoseCells.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <array>

namespace tesk::sera_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
constexpr RectSpec punchRect{0, {1, 20, 2, 2, 40, 12, 6, 12, 1.0f, 3.0f}, {5, 85, -30, 50}, 6, 7};
constexpr RectSpec slash1Rect{0, {1, 80, 3, 5, 60, 14, 10, 24, 5.0f, 3.0f}, {-40, 140, -60, 60}, 8, 10};
constexpr RectSpec slash2Rect{0, {3, 120, 3, 7, 60, 14, 10, 24, 40.0f, 15.0f}, {-45, 135, -60, 60}, 8, 11};
constexpr RectSpec slideRect{0, {1, 10, 1, 1, 100, 0, 3, 10, 6.0f, 12.0f}, {-21, 59, -53, 0}, 4, 21};

// The link is tested before the end, so a punch that has hit can link on frames 12 to 22. Its
// rect's frames, 6 and 7, lie earlier, so the hit is settled by then.
constexpr std::int32_t chainFrame = 12; // the first frame a punch links on
constexpr std::int32_t punchEnd = 22;
constexpr std::int32_t slash1SwapFrame = 12;
constexpr std::int32_t slash1ChainFrame = 18;
// Cancelling opens on frame 10, well before the link on frame 18, so a cancel can take the slash
// away while a stored press still waits.
constexpr std::int32_t slash1CancelFrame = 10;
constexpr std::int32_t slash1End = 24;
constexpr std::int32_t slash2CancelFrame = 12;
constexpr std::int32_t slash2End = 20;
constexpr std::int32_t slideDrivenFrames = 10;
// Until this frame the slide registers its attack rect without her body rect.
constexpr std::int32_t slideBodyFrame = 15;
constexpr std::int32_t slideEnd = 25;

namespace fx {
constexpr std::int32_t slashHitRenew = 24, slashHit3 = 26, smashHit = 27, slash1 = 29, slash2 = 31;
constexpr std::int32_t dust2 = 48, dust3 = 49;
} // namespace fx

constexpr HitRecipe punchHit{
    {{{CommonSE::hitP04, 0.9f}}}, {{{CommonEffect::hit, true}}}, HitPoint::attackCentre, true, 3};
constexpr HitRecipe slideHit{
    {{{CommonSE::hitP04, 0.9f}}}, {{{CommonEffect::hit, true}}}, HitPoint::attackCentre, true, 2, 20.0f, 4};
constexpr std::array<HitEffect, 4> slashSparks{{{fx::slashHitRenew}, {fx::smashHit}, {fx::slashHit3}, {}}};
// The light slash shakes harder than the finisher; both as the moves were tuned.
constexpr HitRecipe slash1Hit{
    {{{CommonSE::hitS03a, 0.9f}}}, slashSparks, HitPoint::midpoint, false, 9, 33.0f, 4};
constexpr HitRecipe slash2Hit{
    {{{CommonSE::hitS03b, 0.9f}}}, slashSparks, HitPoint::midpoint, false, 9, 3.0f, 4};

constexpr std::array<PoseCell, 3> attack1Cells{{{5, 0, 0}, {10, 128, 0}, {0, 256, 0}}};
constexpr PoseTable attack1Pose{PlayerImage::seraAttack1, 128, 128, attack1Cells};
constexpr std::array<PoseCell, 3> slash1Cells{{{6, 0, 0}, {10, 128, 0}, {0, 0, 128}}};
// The slash sheets are reached as the two ids after seraAttack1, so those three image ids must
// stay consecutive.
constexpr PoseTable slash1Pose{PlayerImage::seraAttack1 + 1, 128, 128, slash1Cells};
constexpr std::array<PoseCell, 3> slash2Cells{{{6, 0, 0}, {10, 256, 0}, {0, 0, 128}}};
constexpr PoseTable slash2Pose{PlayerImage::seraAttack1 + 2, 256, 128, slash2Cells};
constexpr std::array<PoseCell, 1> slideCells{{{0, 640, 640}}};
constexpr PoseTable slidePose{ownSheet(0), 128, 128, slideCells};

} // namespace

Punch1::Punch1(PlayerCharacter& owner, std::int32_t step) : ArtAction(owner), step(step) {
    owner.scene->playSE(CommonSE::swing37a, 0.7f);
    owner.playSeraVoice(step > 0 ? 47 : 46, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, punchRect, DamageType::plain, punchHit);
}

void Punch1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (h.getLocalVelocity().x > 6.0f) {
        h.vx = forward(3.0f); // a punch out of a dash slows to a step
    }
    hangInAir(6);
    // The press is remembered: one made on frame 4 links on frame 12 if the punch has hit. After a
    // miss it has no effect and the punch runs out on frame 22.
    chainRequest = chainRequest || pressed(HoldKey::attack);
    if (chainRequest && frame >= chainFrame && hasHit(*rect)) {
        // Step 0 leads to the second punch; any other step leads to the slash.
        if (step == 0) {
            continueWith(vx::makeShared<Punch1>(h, 1));
        } else {
            continueWith(vx::makeShared<Slash1>(h));
        }
        // On frame 22 the end test below would also hold, so without this return endArt() would
        // run right after the handover.
        return;
    }
    if (frame >= punchEnd) {
        endArt(ArtEnd::clear);
    }
}

void Punch1::registerRects() {
    registerBodyAndArtRect(heroine(), rect, punchRect, frame);
}

void Punch1::draw(vx::game::Graphics3D& graphics) {
    drawAttack1(*this, graphics);
}

Slash1::Slash1(PlayerCharacter& owner) : ArtAction(owner) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(51, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, slash1Rect, DamageType::plain, slash1Hit);
    owner.addEffectObject(fx::slash1, 0.8f);
}

void Slash1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Terrain friction would eat into the steady forward speed of 2 set on the next line.
    h.terrainFriction = false;
    h.vx = forward(2.0f);
    h.vy = 0.0f;
    chainRequest = chainRequest || pressed(HoldKey::attack);
    // The swap-out leaves the fresh Swap press to the driver, as with no action.
    if (frame >= slash1SwapFrame && chainSwapReady(h)) {
        h.clearAction();
        return;
    }
    if (chainRequest && frame >= slash1ChainFrame && hasHit(*rect)) {
        // She turns before Slash2 is made, because its constructor already builds the rect and the
        // effect from her state.
        turnToHeldDirection();
        continueWith(vx::makeShared<Slash2>(h));
        return;
    }
    if (cancelFrom(slash1CancelFrame)) {
        return;
    }
    if (frame >= slash1End) {
        // Takes back the forward speed set earlier in this update, so the slash does not leave her
        // drifting.
        h.vx = 0.0f;
        h.vy = 0.0f;
        endArt(ArtEnd::groundOrFall);
    }
}

void Slash1::registerRects() {
    registerBodyAndArtRect(heroine(), rect, slash1Rect, frame);
}

void Slash1::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), slash1Pose, frame);
}

Slash2::Slash2(PlayerCharacter& owner) : ArtAction(owner) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(58, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, slash2Rect, DamageType::plain, slash2Hit);
    owner.addEffectObject(fx::slash2, 0.8f);
}

// The combo's last move: it stores no Attack press and leaves by a cancel from frame 12 or by its
// end on frame 20.
void Slash2::update() {
    ++frame;
    heroine().vx = forward(2.0f);
    heroine().vy = 0.0f;
    if (cancelFrom(slash2CancelFrame)) {
        return;
    }
    if (frame >= slash2End) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Slash2::registerRects() {
    registerBodyAndArtRect(heroine(), rect, slash2Rect, frame);
}

void Slash2::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), slash2Pose, frame);
}

Sliding::Sliding(PlayerCharacter& owner) : ArtAction(owner) {
    owner.scene->playSE(CommonSE::sha04b, 1.0f);
    rect = makeRecipeRect(owner, slideRect, DamageType::plain, slideHit);
}

void Sliding::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // For ten frames the slide is driven forward and pressed down at 12 to hold the floor; if she
    // is airborne, the lines below replace the -12 with -2.
    if (frame <= slideDrivenFrames) {
        h.vx = forward(18.0f);
        h.vy = -12.0f;
    }
    if (frame % 4 == 0) {
        addAdvancedEffect(h, fx::dust3, h.x, h.y - 65.0f, 10);
    }
    const bool airborne = !h.onGround();
    // One airborne update is forgiven. The earliest end here is frame 3, when she was off the
    // ground on frame 2 as well.
    if (frame >= 3 && airborne && airborneBefore) {
        h.vy = -2.0f;
        h.clearAction(); // the rest of the frame still runs
    }
    airborneBefore = airborne;
    if (airborne) {
        h.vy = -2.0f;
    }
    if (frame == 20 && !airborne) {
        addAdvancedEffect(h, fx::dust2, h.x, h.y - 65.0f, 10);
    }
    if (frame >= slideEnd) {
        // Holding Down goes straight into the crouch, so she does not stand up in between.
        if (held(HoldKey::down)) {
            continueWith(vx::makeShared<PlayerSquart>(h));
        } else {
            h.clearAction();
        }
        return;
    }
    // The index joins two images that swap every 6 frames with her facing: frame 8 facing left
    // gives 2 + 1 = 3, frame 13 facing right gives 0.
    trail.push({(frame % 12 >= 6 ? 2 : 0) + (h.facingLeft ? 1 : 0), h.x, h.y});
    // Undriven after frame 10, the slide keeps its speed but for the terrain's friction; it
    // follows the floor and leaves a ledge rather than stopping on it.
    h.dampingX = 0.0f;
    h.followSlopes = true;
}

void Sliding::registerRects() {
    PlayerCharacter& h = heroine();
    // The ground is tested again here; off the floor the slide ends before either rect is
    // registered.
    if (!h.onGround()) {
        h.clearAction();
        return;
    }
    if (frame >= slideBodyFrame) {
        h.addBodyRect();
    }
    registerArtRect(h, rect, slideRect, frame);
}

void Sliding::draw(vx::game::Graphics3D& graphics) {
    const PlayerCharacter& h = heroine();
    trail.draw(graphics, h.getHeroineImage(0), 640, 640, 640, h.depth);
    drawPose(graphics, h, slidePose, frame);
}

// Takes any action, since the pose depends on nothing but its heroine and frame count.
void drawAttack1(const ArtAction& action, vx::game::Graphics3D& graphics) {
    drawPose(graphics, action.heroine(), attack1Pose, action.frame);
}

} // namespace tesk::sera_skill
