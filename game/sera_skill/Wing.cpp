/*
 * Drives a rising sword art with two attack rects from a frame counter. The constructor pays the
 * cost and builds both rects around one hit handler and one collision history; update refreshes
 * knock-back, effect and history, then sets her velocity for the phase, and last tests for a
 * cancel or the end. registerRects and draw read the same counter to choose body, rects and pose.
 */
#include "game/sera_skill/Wing.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"

#include <algorithm>
#include <array>

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 14;
// kind, {reaction, power (+5 a level), armour, rate drop, rate floor, level, stun, combo,
// knock-back before frame 10}, box, frames
constexpr RectSpec upperRect{0, {2, 12, 1, 2, 40, 14, 2, 26, -2.0f, 20.0f}, {10, 130, 20, 80}, 5, 21};
constexpr RectSpec lowerRect{0, {2, 12, 1, 2, 40, 14, 2, 26, -2.0f, 30.0f}, {10, 130, -60, 20}, 5, 21};
constexpr std::int32_t powerPerLevel = 5;
constexpr std::int32_t followFrame = 10; // knock-back follows her velocity, cancel window opens
constexpr std::int32_t forgetAfter = 4;
constexpr std::int32_t backStepFrames = 5;
constexpr std::int32_t riseFrame = 6;
constexpr std::int32_t effectFrames = 20;
constexpr std::int32_t settleFrame = 21;
constexpr std::int32_t bodyFrame = 6;
constexpr std::int32_t endFrame = 48;

namespace fx {
constexpr std::int32_t wing = 50, slashHit2 = 25;
} // namespace fx

constexpr HitRecipe wingHit{{{{CommonSE::hitS03b, 0.9f}}}, {}, HitPoint::midpoint, false, 1, 11.0f, 4};

constexpr std::array<PoseCell, 1> stepCells{{{0, 0, 128}}};
constexpr PoseTable stepPose{ownSheet(1), 128, 128, stepCells};
constexpr std::array<PoseCell, 1> slashCells{{{0, 0, 0}}};
constexpr PoseTable slashPose{19, 256, 128, slashCells};

// The spec comes in by value, so the constant tables stay unchanged. Both start at power 12: level
// 0 keeps 12, and level 3 gives 12 + 5 * 3 = 27.
RectSpec levelled(RectSpec spec, std::int32_t level) {
    spec.attack.power += powerPerLevel * level;
    return spec;
}

} // namespace

Wing::Wing(PlayerCharacter& owner, std::int32_t level)
    : ArtAction(owner), effect(owner, fx::wing, 1.0f, false) {
    paySp(owner, spCost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSeraVoice(48, true, 1.0f, 0.0f);
    auto onHit = [&owner, this](const DefenceRect& struck) {
        const Point at = midpoint(centreOf(struck.rect()), {owner.x + 60.0f, owner.y});
        hitWithEffectAt(owner, wingHit, *upper, struck, fx::slashHit2, at);
    };
    upper = makeArtRect(owner, levelled(upperRect, level), DamageType::sword, onHit);
    // upper has to be made first because lower takes over its history. With separate histories an
    // enemy reaching into both boxes, which meet at 20, could be struck by each of them.
    lower = makeArtRect(owner, levelled(lowerRect, level), DamageType::sword, onHit,
                        upper->getCollisionHistory());
}

void Wing::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    // This reads her velocity before the branches below change it, so at frame 21 the rects still
    // carry the speed from before she settles. With vy 24 upper gets 16 and lower 24; with vy 9
    // upper's 1 is raised to 2.
    if (frame >= followFrame) {
        upper->knockX = h.vx;
        upper->knockY = std::max(h.vy - 8.0f, 2.0f);
        lower->knockX = h.vx;
        lower->knockY = h.vy;
    }
    if (frame <= effectFrames) {
        effect.follow(h, forward(80.0f), 100.0f);
    }
    // Forgetting old hits lets the same enemy be struck again while the rects last. One call
    // serves both rects, since lower uses the same history.
    upper->getCollisionHistory()->forgetOlderThan(forgetAfter);
    if (frame <= backStepFrames) {
        h.vx = forward(-2.0f);
        h.vy = -6.0f;
    } else if (frame == riseFrame) {
        h.vx = forward(8.0f);
        h.vy = 24.0f;
    } else if (frame == settleFrame) {
        h.vx = -0.0f;
        h.vy = 4.0f;
    }
    if (cancelFrom(followFrame)) {
        return;
    }
    if (frame >= endFrame) {
        endArt(ArtEnd::groundOrFall);
    }
}

void Wing::registerRects() {
    PlayerCharacter& h = heroine();
    // The rects begin at frame 5 and the body at 6, so for one frame she can strike without a body
    // rect of her own.
    if (frame >= bodyFrame) {
        h.addBodyRect();
    }
    registerArtRect(h, upper, upperRect, frame);
    registerArtRect(h, lower, lowerRect, frame);
}

void Wing::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), frame < riseFrame + 1 ? stepPose : slashPose, frame);
}

} // namespace tesk::sera_skill
