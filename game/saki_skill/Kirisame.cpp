/*
 * Plays a slash series off one frame counter: update() advances it and handles the lunge, the
 * effects, the cancel and the repeat, while registerRects() and draw() read it to place the strike
 * box and pick a pose. One attack rect serves the whole action, so its collision history has to be
 * emptied between slashes for the next one to strike the same target. A repeat winds the counter
 * back instead of starting a new action, and changes the power held in that same rect.
 */
#include "game/saki_skill/Kirisame.h"

#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/HeldEffect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include <array>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames;
// within frames 7 to 29 the rect is live on the first three of every five. A repeated series
// strikes with 5 x (6 - repeats).
constexpr RectSpec slashSpec{0, {1, 30, 2, 4, 20, 14, 6, 24, 6.0f, 1.0f}, {-20, 140, -45, 75}, 7, 29};
constexpr std::int32_t slashEvery = 5, slashLength = 3;
constexpr std::int32_t repeatPower = 5, repeatPowerFrom = 6;
constexpr std::int32_t cost = 9;
constexpr std::int32_t lunge = 7, floatUntil = 30;
constexpr std::int32_t cancelFrame = 20, holdFrame = 25, restartFrame = 6, endFrame = 43;

// The slash effects of frames 7, 12, 17, 22 and 27.
constexpr std::array<std::int32_t, 5> slashEffects{29, 33, 29, 33, 30};
constexpr float slashScale = 0.7f;
constexpr std::int32_t slashAdvance = 3;

namespace fx {
constexpr std::int32_t slashHit3 = 26, slashHit2 = 25, sparks = 22;
} // namespace fx

constexpr HitRecipe hit{{{{CommonSE::hitS03a, 0.9f}}},
                        {{{fx::slashHit3}, {fx::slashHit2}, {fx::sparks}}},
                        HitPoint::midpoint,
                        false,
                        0,
                        11.0f,
                        4};

// The pose by frame: saki_attack5, saki_attack4 and saki_attack6 cells.
constexpr std::array<PoseCell, 1> raised{{{0, 384, 0}}};
constexpr std::array<PoseCell, 1> cut{{{0, 0, 384}}};
constexpr std::array<PoseCell, 1> back{{{0, 0, 0}}};
constexpr std::array<PoseCell, 1> across{{{0, 384, 0}}};
constexpr std::array<PoseCell, 1> tail{{{0, 0, 384}}};
constexpr PoseTable raisedPose{PlayerImage::sakiAttack1 + 4, 384, 384, raised};
constexpr PoseTable cutPose{PlayerImage::sakiAttack1 + 4, 384, 384, cut};
constexpr PoseTable backPose{PlayerImage::sakiAttack1 + 3, 384, 384, back};
constexpr PoseTable acrossPose{PlayerImage::sakiAttack1 + 3, 384, 384, across};
constexpr PoseTable tailPose{PlayerImage::sakiAttack1 + 5, 384, 384, tail};

// A pose and the last frame it covers; draw() takes the first entry that still reaches the frame,
// so entries must stay in rising order.
struct PoseStep {
    std::int32_t lastFrame;
    const PoseTable* pose;
};
constexpr std::array<PoseStep, 9> poses{{{6, &raisedPose},
                                         {9, &cutPose},
                                         {11, &backPose},
                                         {14, &acrossPose},
                                         {16, &raisedPose},
                                         {19, &cutPose},
                                         {21, &backPose},
                                         {24, &acrossPose},
                                         {27, &raisedPose}}};

bool slashLive(std::int32_t frame) {
    // The remainder alone is not enough: on frame 5, (5 - 7) % 5 is -2, which would also pass as
    // less than 3.
    return slashSpec.activeAt(frame) && (frame - slashSpec.firstFrame) % slashEvery < slashLength;
}

} // namespace

Kirisame::Kirisame(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner), level(level) {
    paySp(owner, cost);
    attack = makeRecipeRect(owner, slashSpec, DamageType::sword, hit);
}

void Kirisame::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (frame == lunge) {
        h.vy = 2.0f;
        h.vx = forward(3.0f);
    }
    if (frame >= lunge && frame <= floatUntil) {
        h.gravity = 0.2f;
    }
    const bool slashStart = frame >= lunge && (frame - lunge) % slashEvery == 0;
    // Runs on frames 10, 15, 20, 25 and 30, right after each slash's live frames. It has to stay
    // above the repeat, so that on frame 25 the history is emptied before the counter is wound
    // back.
    if (frame > lunge && frame <= floatUntil && (frame - lunge) % slashEvery == slashLength) {
        attack->getCollisionHistory()->clear();
    }
    // The upper bound keeps the effect index valid: frame 27 gives index 4, the last, and frame 32
    // would give 5.
    if (slashStart && frame < floatUntil) {
        slashEffect();
    }
    // Tried before the hold, so a cancel on frame 25 wins over another series.
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (frame == holdFrame) {
        repeatWhileHeld();
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Kirisame::slashEffect() const {
    PlayerCharacter& h = heroine();
    const std::size_t index = static_cast<std::size_t>((frame - lunge) / slashEvery);
    HeldEffect(h, slashEffects[index]).show(h, slashScale, slashAdvance);
    h.scene->playSE(CommonSE::swing24a, 0.9f);
}

void Kirisame::repeatWhileHeld() {
    PlayerCharacter& h = heroine();
    // At level 3, repeats of 0 and 1 pass and 2 is refused; level 1 allows none. A gauge of
    // exactly 0 still passes.
    if (!held(HoldKey::arts) || repeats > level - 2 || h.gauge < 0) {
        return;
    }
    ++repeats;
    paySp(h, cost);
    // The next update() makes this 7, so the lunge and the first slash follow at once. The series
    // left behind has had four slashes, as its frame 27 is not reached.
    frame = restartFrame;
    AttackSpec spec = attack->spec();
    // Worked out from the base numbers each time, so modifiers do not pile up: the first repeat
    // passes 25, the second 20.
    spec.power = h.modifyDealtDamage(repeatPower * (repeatPowerFrom - repeats),
                                     static_cast<std::int32_t>(DamageType::sword));
    attack->setSpec(spec);
}

void Kirisame::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    attack->setRect(placeBox(h, slashSpec.box));
    if (slashLive(frame)) {
        h.addAttackRect(attack);
    }
}

void Kirisame::draw(vx::game::Graphics3D& graphics) {
    // Kept for frames past the last entry, from 28 on.
    const PoseTable* pose = &tailPose;
    for (const PoseStep& step : poses) {
        if (frame <= step.lastFrame) {
            pose = step.pose;
            break;
        }
    }
    drawPose(graphics, heroine(), *pose, frame);
}

} // namespace tesk::saki_skill
