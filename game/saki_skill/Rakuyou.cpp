/*
 * Chains lunges and a closing slash as separate actions, each handing over to a newly built one
 * only if its own rect has hit. The opener alone pays SP and leads to Slash1 at step 0, which
 * repeats itself up to step 2 and then gives way to Slash3. Without a hit the current action runs
 * to its end frame. Rakuyou and Slash1 share the lunge movement and pose, both driven by the frame
 * that update() has just advanced, and she turns round at each link.
 */
#include "game/saki_skill/Rakuyou.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/SakiBasicAttacks.h"
#include "game/saki_skill/SakiHits.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <array>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames
constexpr RectSpec rakuyouRect{0, {2, 35, 3, 3, 37, 12, 6, 16, 13.0f, 18.0f}, {-60, 120, -30, 90}, 5, 9};
constexpr RectSpec slash1Rect{0, {1, 35, 5, 3, 37, 12, 6, 16, 13.0f, 18.0f}, {-60, 120, -30, 90}, 5, 9};
constexpr RectSpec slash3Rect{0, {3, 110, 5, 7, 40, 14, 16, 32, 60.0f, -80.0f}, {10, 210, -45, 105}, 7, 13};
constexpr std::int32_t cost = 20;
constexpr std::int32_t lungeShowFrame = 4;
constexpr std::int32_t rakuyouLinkFrame = 15, rakuyouEnd = 32;
constexpr std::int32_t slash1SwapFrame = 10, slash1LinkFrame = 8, slash1LastStep = 2, slash3LinkFrame = 15;
constexpr std::int32_t slash1End = 22;
constexpr std::int32_t slash3Cancel = 12, slash3End = 30;
constexpr std::int32_t sSlash1 = 30, sakiSlash2 = 32;

constexpr HitRecipe slash3Hit{
    {{{CommonSE::hitS05, 0.9f}}}, {{{24}, {27}, {22}, {87}}}, HitPoint::midpoint, false, 10, 33.0f, 10};

constexpr std::array<PoseCell, 3> lungeCells{{{4, 0, 0}, {8, 384, 0}, {17, 0, 384}}};
constexpr PoseTable lungePose{PlayerImage::sakiAttack1 + 4, 384, 384, lungeCells};
constexpr std::array<PoseCell, 1> standCells{{{0, 0, 0}}};
constexpr PoseTable standPose{ownSheet(0), 128, 128, standCells};

// Both lunges: the effect trails her and shows on frame 4; back and down, then a long dash up.
void lunge(ArtAction& action, const HeldEffect& effect) {
    PlayerCharacter& h = action.heroine();
    effect.follow(h, -5.0f, -5.0f);
    if (action.frame == lungeShowFrame) {
        effect.show(h, 0.8f);
    }
    // Frames 1 to 4 draw back, 5 to 7 dash and 8 slows her; from 9 on no velocity is written here.
    // The lunge rects go live on frame 5, together with the dash.
    if (action.frame <= 4) {
        h.vx = action.forward(-5.0f);
        h.vy = -5.0f;
    } else if (action.frame <= 7) {
        h.vx = action.forward(60.0f);
        h.vy = 24.0f;
    } else if (action.frame == 8) {
        h.vx = action.forward(15.0f);
        h.vy = 10.0f;
    }
}

void turnInto(ArtAction& action, const vx::SharedPtr<PlayerSkill>& next) {
    // The next action was built as the call's argument, so its constructor has already run before
    // she turns; its update() sees the new facing.
    action.heroine().facingLeft = !action.heroine().facingLeft;
    action.continueWith(next);
}

} // namespace

Rakuyou::Rakuyou(PlayerCharacter& owner, int) : ArtAction(owner), slashEffect(owner, sSlash1) {
    paySp(owner, cost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSakiVoice(73, true, 1.0f, 0.0f);
    rect = makeLightSlashRect(owner, rakuyouRect, lungeHit);
}

void Rakuyou::update() {
    ++frame;
    lunge(*this, slashEffect);
    // The rect's window closes at frame 9, so the outcome is settled by frame 15: a hit links
    // here, a miss goes on to frame 32.
    if (frame >= rakuyouLinkFrame && hasHit(*rect)) {
        turnInto(*this, vx::makeShared<Slash1>(heroine(), 0));
        return;
    }
    if (frame >= rakuyouEnd) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Rakuyou::registerRects() {
    registerBodyAndArtRect(heroine(), rect, rakuyouRect, frame);
}

void Rakuyou::draw(vx::game::Graphics3D& graphics) {
    drawAttack5(*this, graphics);
}

Slash1::Slash1(PlayerCharacter& owner, std::int32_t step)
    : ArtAction(owner), step(step), slashEffect(owner, sSlash1) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    rect = makeLightSlashRect(owner, slash1Rect, lightSlashHit);
}

void Slash1::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    lunge(*this, slashEffect);
    // The swap-out leaves the Swap press to the driver: no chain-cancel flag.
    if (frame >= slash1SwapFrame && chainSwapReady(h)) {
        h.clearAction();
        return;
    }
    // The swap above is tested first, so from frame 10 it wins over a link; on frames 8 and 9 only
    // the link can happen. Steps 0 and 1 pass here and lead to steps 1 and 2.
    if (frame >= slash1LinkFrame && step < slash1LastStep && hasHit(*rect)) {
        turnInto(*this, vx::makeShared<Slash1>(h, step + 1));
        return;
    }
    // Succeeds only at step 2, because an earlier step with a hit has already linked above. The
    // test is for frame 15 exactly, so there is no second chance on a later frame.
    if (frame == slash3LinkFrame && hasHit(*rect)) {
        turnInto(*this, vx::makeShared<Slash3>(h));
        return;
    }
    if (frame >= slash1End) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Slash1::registerRects() {
    registerBodyAndArtRect(heroine(), rect, slash1Rect, frame);
}

void Slash1::draw(vx::game::Graphics3D& graphics) {
    drawAttack5(*this, graphics);
}

Slash3::Slash3(PlayerCharacter& owner) : ArtAction(owner), slashEffect(owner, sakiSlash2) {
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSakiVoice(49, true, 1.0f, 0.0f);
    rect = makeRecipeRect(owner, slash3Rect, DamageType::sword, slash3Hit);
    // Shown at once, where the lunges wait for frame 4.
    slashEffect.show(owner, 0.8f);
}

void Slash3::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    slashEffect.follow(h);
    if (frame == 3) {
        h.vx = forward(3.0f);
        h.vy = 5.0f;
    }
    // Cancels open on frame 12 although the rect's window runs to 13, so an early cancel can cut
    // the strike short.
    if (cancelFrom(slash3Cancel)) {
        return;
    }
    if (frame >= slash3End) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Slash3::registerRects() {
    registerBodyAndArtRect(heroine(), rect, slash3Rect, frame);
}

void Slash3::draw(vx::game::Graphics3D& graphics) {
    drawAttack6(*this, graphics);
}

void drawAttack5(const ArtAction& action, vx::game::Graphics3D& graphics) {
    // Frame 17 is also the last one named in lungeCells. After it she stands until the action
    // ends, at frame 32 for Rakuyou and 22 for Slash1.
    const bool lunging = action.frame >= 1 && action.frame <= 17;
    drawPose(graphics, action.heroine(), lunging ? lungePose : standPose, action.frame);
}

} // namespace tesk::saki_skill
