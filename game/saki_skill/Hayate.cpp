/*
 * Carries her forward in one fast slash and, once it has struck, puts a second rect on her target.
 * The constructor builds both rects with powers raised by the level; update() advances the frame
 * count and drives speed, effects and the ending, while registerRects() offers whichever rect is
 * live at that count. The hit history of slashRect is the shared switch: the dash speed, the float
 * and the whirlwind all ask it, and nothing here clears it.
 */
#include "game/saki_skill/Hayate.h"

#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/CCASlash1.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box, frames;
// powers 33 + 9 x level and 14 + 5 x level. The whirlwind's box lies on the target.
constexpr RectSpec slashRectSpec{0, {1, 33, 2, 5, 37, 12, 6, 24, 8.0f, 4.0f}, {-120, 160, -60, 90}, 6, 8};
constexpr RectSpec whirlwindSpec{0, {1, 14, 1, 2, 37, 12, 6, 24, -0.0f, 8.0f}, {-30, 30, -30, 30}, 20, 26};
constexpr std::int32_t slashPerLevel = 9;
constexpr std::int32_t whirlwindPerLevel = 5;
constexpr std::int32_t cost = 18;
constexpr std::int32_t showFrame = 4;
constexpr std::int32_t riseUntil = 16;
constexpr std::int32_t floatFrom = 17;
constexpr std::int32_t whirlwindEffectFrame = 12;
constexpr std::int32_t cancelFrame = 23;
constexpr std::int32_t endFrame = 40;
constexpr std::int32_t slashEffectId = 30;
constexpr std::int32_t hayate2 = 122;
constexpr std::int32_t swing29 = 9, swing12 = 27; // PlayerSE

namespace fx {
constexpr std::int32_t slashHit2 = 25, sparks = 22, clash = 87;
} // namespace fx

constexpr HitRecipe slashHit{{{{CommonSE::hitS03b, 0.7f}}},
                             {{{fx::slashHit2}, {fx::sparks}, {fx::clash}}},
                             HitPoint::attackCentre,
                             false,
                             0,
                             16.0f,
                             4};
constexpr HitRecipe whirlwindHit{{{{CommonSE::hitS03a, 0.9f}}},
                                 {{{fx::sparks}, {fx::slashHit2}}},
                                 HitPoint::struckCentre,
                                 false,
                                 0,
                                 11.0f,
                                 2};

} // namespace

// At level 2 the slash gets 33 + 9 x 2 = 51 and the whirlwind 14 + 5 x 2 = 24. Only the slash's
// raised spec is kept; registerRects() needs just the whirlwind's box and frames, which the level
// does not change.
Hayate::Hayate(PlayerCharacter& owner, int level)
    : ArtAction(owner), slashEffect(owner, slashEffectId),
      slashSpec(withPower(slashRectSpec, slashRectSpec.attack.power + slashPerLevel * level)) {
    paySp(owner, cost);
    owner.playSakiVoice(69, true, 1.0f, 0.0f);
    slashRect = makeRecipeRect(owner, slashSpec, DamageType::sword, slashHit);
    whirlwindRect = makeRecipeRect(
        owner, withPower(whirlwindSpec, whirlwindSpec.attack.power + whirlwindPerLevel * level),
        DamageType::sword, whirlwindHit);
    slashEffect.playback()->setScale(0.7f, 0.7f, 0.7f);
    slashEffect.playback()->setSpeed(1.0f);
}

// Asked afresh at each use; a true answer is what lets the callers dereference getTarget() without
// a check of their own.
bool Hayate::whirls() const {
    return heroine().getTarget() && hasHit(*slashRect);
}

void Hayate::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    slashEffect.follow(h, 0.0f, -55.0f);
    if (frame == showFrame) {
        slashEffect.show(h, 0.8f);
        playSE(swing29, 0.9f);
        playSE(swing12, 0.9f);
    }
    dash(hasHit(*slashRect));
    if (frame <= riseUntil) {
        // Set anew each frame, so gravity cannot build up a fall during the dash.
        h.vy = 2.0f;
    }
    if (frame >= floatFrom && whirls()) {
        h.gravity = 0.1f;
    }
    // Dropping old hits lets this one rect strike the same target repeatedly while it is live.
    whirlwindRect->getCollisionHistory()->forgetOlderThan(1);
    if (frame == whirlwindEffectFrame && whirls()) {
        const auto target = h.getTarget();
        h.addEffectObject(hayate2, target->x, target->y, target->depth);
    }
    if (cancelFrom(cancelFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

// Slower once the slash has struck.
void Hayate::dash(bool struck) {
    PlayerCharacter& h = heroine();
    // Frames 5, 9 to 11 and 13 onward match no branch and leave vx alone. A hit known by frame 7
    // cuts 90 to 60 at once, and frame 12 then brakes to 2 instead of 12.
    if (frame <= 4) {
        h.vx = forward(3.0f);
    } else if (frame >= 6 && frame <= 8) {
        h.vx = forward(struck ? 60.0f : 90.0f);
    } else if (frame == 12) {
        h.vx = forward(struck ? 2.0f : 12.0f);
    }
}

void Hayate::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    registerArtRect(h, slashRect, slashSpec, frame);
    if (whirlwindSpec.activeAt(frame) && whirls()) {
        const auto target = h.getTarget();
        const LocalBox& box = whirlwindSpec.box;
        // The box is symmetric, so facing plays no part: a target at (400, 100) gives {370, 70,
        // 60, 60}. Placing it anew each frame keeps it on a moving target.
        whirlwindRect->setRect({target->x + box.x0, target->y + box.y0, box.x1 - box.x0, box.y1 - box.y0});
        h.addAttackRect(whirlwindRect);
    }
}

void Hayate::draw(vx::game::Graphics3D& graphics) {
    drawAttack5Dash(*this, graphics);
}

} // namespace tesk::saki_skill
