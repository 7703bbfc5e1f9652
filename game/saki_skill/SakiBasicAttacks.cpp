/*
 * Runs her back step and the combo of jabs, kick and slash, each as an action that update() steps
 * through by frame. The jabs and the kick remember an attack press in chainRequest and, from their
 * chain frame on, hand over to a newly built action; hasHit() on their own rect decides whether or
 * where the chain goes. Without a chain they run to their end frame. BackStep has no rect and uses
 * the sign of its frame to tell the hop from the recovery.
 */
#include "game/saki_skill/SakiBasicAttacks.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSquart.h"
#include "game/player/PlayerSwoop.h"
#include "game/player/PoseCells.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <array>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
constexpr RectSpec punchRect{0, {1, 20, 1, 2, 40, 12, 8, 10, 1.0f, 3.0f}, {5, 85, -30, 50}, 5, 7};
constexpr RectSpec kickRect{0, {1, 40, 2, 3, 40, 12, 8, 16, 10.0f, 3.0f}, {5, 85, -30, 50}, 6, 9};
constexpr RectSpec slashRect{0, {3, 130, 5, 7, 20, 14, 12, 26, 40.0f, 15.0f}, {-10, 140, -50, 60}, 7, 13};

constexpr std::int32_t hopFrame = 4;
constexpr std::int32_t recoveryEnd = -15;
constexpr std::int32_t punchChainFrame = 12;
constexpr std::int32_t punchEnd = 20;
constexpr std::int32_t kickChainFrame = 15;
constexpr std::int32_t kickCancelFrame = 10;
constexpr std::int32_t kickEnd = 22;
constexpr std::int32_t slashSwapFrame = 14;
constexpr std::int32_t slashEnd = 27;

namespace fx {
constexpr std::int32_t chainCancel = 18, sparks = 22, slashHitRenew = 24, smashHit = 27, sakiSlash2 = 32;
constexpr std::int32_t clash = 87;
} // namespace fx

constexpr HitRecipe punchHit{
    {{{CommonSE::hitP04, 0.9f}}}, {{{CommonEffect::hit, true}}}, HitPoint::attackCentre, true, 2};
constexpr HitRecipe kickHit{
    {{{CommonSE::hitP04, 0.9f}}}, {{{CommonEffect::hit, true}}}, HitPoint::attackCentre, true, 3};

constexpr std::array<PoseCell, 4> punchCells{{{3, 0, 0}, {6, 128, 0}, {9, 0, 128}, {0, 128, 128}}};
constexpr PoseTable punchPose{PlayerImage::sakiAttack1 + 6, 128, 128, punchCells};
constexpr std::array<PoseCell, 4> kickCells{{{4, 0, 0}, {8, 128, 0}, {16, 0, 128}, {0, 128, 128}}};
constexpr PoseTable kickPose{PlayerImage::sakiAttack1 + 7, 128, 128, kickCells};
constexpr std::array<PoseCell, 3> attack6Cells{{{4, 0, 0}, {8, 384, 0}, {0, 0, 384}}};
constexpr PoseTable attack6Pose{PlayerImage::sakiAttack1 + 5, 384, 384, attack6Cells};
constexpr std::array<PoseCell, 1> hopCells{{{0, 640, 640}}};
constexpr PoseTable hopPose{ownSheet(0), 128, 128, hopCells};
constexpr std::array<PoseCell, 1> standCells{{{0, 0, 256}}};
constexpr PoseTable standPose{ownSheet(7), 128, 128, standCells};

} // namespace

// The header's extern declaration has to come first: a const at namespace scope would otherwise be
// private to this file.
const HitRecipe heavySlashHit{{{{CommonSE::hitS05, 0.9f}}},
                              {{{fx::slashHitRenew}, {fx::sparks}, {fx::smashHit}, {fx::clash}}},
                              HitPoint::midpoint,
                              false,
                              10,
                              33.0f,
                              10};

void BackStep::update() {
    PlayerCharacter& h = heroine();
    h.gravity *= 2.0f;
    // Tested with > so that the take-off on frame 4 does not count as a landing. Setting the frame
    // to -1 also keeps this test from passing again during the recovery.
    if (frame > hopFrame && h.onGround()) {
        trail.push({});
        frame = -1;
        return;
    }
    if (frame < 0) {
        recover();
        return;
    }
    ++frame;
    if (frame == hopFrame) {
        h.vx = h.facingLeft ? 24.0f : -24.0f;
        h.vy = 16.0f;
    }
    if (frame >= hopFrame) {
        trail.push({0, h.x, h.y});
    }
    // Open during the hop only, since the recovery returns above.
    if (!h.onGround() && held(HoldKey::down) && pressed(HoldKey::jump)) {
        continueWith(vx::makeShared<PlayerSwoop>(h));
    }
}

void BackStep::recover() {
    // Counts down from -1, so the fourteenth call reaches -15 and ends the step. Each call pushes
    // a default point instead of her position, so the recovery records no new places for
    // afterimages.
    --frame;
    trail.push({});
    if (frame > recoveryEnd) {
        return;
    }
    if (held(HoldKey::down)) {
        continueWith(vx::makeShared<PlayerSquart>(heroine()));
    } else {
        heroine().clearAction();
    }
}

void BackStep::draw(vx::game::Graphics3D& graphics) {
    const PlayerCharacter& h = heroine();
    // The afterimages face the way she faces now.
    Trail faded;
    // Hop points are stored with cell 0 whatever her facing, so the cell is chosen here, 1 for
    // left and 0 for right; a negative cell stays -1.
    for (const TrailPoint& point : trail.points()) {
        faded.push({point.cell < 0 ? -1 : (h.facingLeft ? 1 : 0), point.x, point.y});
    }
    faded.draw(graphics, h.getHeroineImage(0), 640, 640, 640, h.depth);
    drawPose(graphics, h, frame < 0 ? standPose : hopPose, frame);
}

Punch1::Punch1(PlayerCharacter& owner, std::int32_t step) : ArtAction(owner), step(step) {
    owner.scene->playSE(CommonSE::swing37a, 0.7f);
    owner.playSakiVoice(step > 0 ? 45 : 44, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, punchRect, DamageType::plain, punchHit);
}

void Punch1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Caps her local speed at 6; lower values are left as they are.
    if (h.getLocalVelocity().x > 6.0f) {
        h.vx = forward(6.0f);
    }
    hangInAir(6);
    // Stays set once pressed: a press on frame 3 still chains on frame 12.
    chainRequest = chainRequest || pressed(HoldKey::attack);
    if (chainRequest && frame >= punchChainFrame) {
        // Jabs go on while they miss; a later jab that hit leads to the kick.
        if (step == 0 || !hasHit(*rect)) {
            // Step 0 comes here even after a hit, so the kick takes at least two jabs: if jab 0
            // and jab 1 both hit, Kick1 follows jab 1.
            continueWith(vx::makeShared<Punch1>(h, step + 1));
        } else {
            continueWith(vx::makeShared<Kick1>(h));
        }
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
    drawPose(graphics, heroine(), punchPose, frame);
}

Kick1::Kick1(PlayerCharacter& owner) : ArtAction(owner) {
    owner.scene->playSE(CommonSE::swing35, 0.7f);
    owner.playSakiVoice(47, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, kickRect, DamageType::plain, kickHit);
}

void Kick1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // Written on every frame, so speed from before the kick does not carry into it.
    h.vx = forward(3.0f);
    h.vy = 0.0f;
    hangInAir(6, true);
    chainRequest = chainRequest || pressed(HoldKey::attack);
    // A press without a hit leads nowhere, and the kick runs on to frame 22. This stands before
    // the cancel, so from frame 15 the slash wins; on frames 10 to 14 only the cancel can happen.
    if (chainRequest && frame >= kickChainFrame && hasHit(*rect)) {
        // Turned first, so that Slash2 is built with her new facing.
        turnToHeldDirection();
        continueWith(vx::makeShared<Slash2>(h));
        return;
    }
    if (cancelFrom(kickCancelFrame)) {
        return;
    }
    if (frame >= kickEnd) {
        endArt(ArtEnd::clear);
    }
}

void Kick1::registerRects() {
    registerBodyAndArtRect(heroine(), rect, kickRect, frame);
}

void Kick1::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), kickPose, frame);
}

Slash2::Slash2(PlayerCharacter& owner) : ArtAction(owner), slashEffect(owner, fx::sakiSlash2, 0.8f, false) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSakiVoice(49, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, slashRect, DamageType::sword, heavySlashHit);
}

void Slash2::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    slashEffect.follow(h);
    // Its only cancel: the swap, which it completes itself.
    if (frame >= slashSwapFrame && chainSwapReady(h)) {
        // Swaps open on frame 14, just after the rect's window of 7 to 13. Unlike the swap in
        // Slash1, this one adds an effect and sets the flag itself.
        h.addEffectObject(fx::chainCancel, 1.0f);
        h.clearAction();
        h.chainCancelFlag = true;
        return;
    }
    if (frame >= slashEnd) {
        endArt(ArtEnd::clear);
    }
}

void Slash2::registerRects() {
    registerBodyAndArtRect(heroine(), rect, slashRect, frame);
}

void Slash2::draw(vx::game::Graphics3D& graphics) {
    drawAttack6(*this, graphics);
}

// Reads only the action's heroine and frame, which lets Slash3 share it although that action runs
// to frame 30 and Slash2 to 27.
void drawAttack6(const ArtAction& action, vx::game::Graphics3D& graphics) {
    drawPose(graphics, action.heroine(), attack6Pose, action.frame);
}

} // namespace tesk::saki_skill
