/*
 * Runs a hop, a fall of any length and a landing, with two rects that take turns. update() sets
 * her vertical speed by frame and ground contact, and calls land() once on the first grounded
 * frame from plungeFrame on. The frame counter doubles as the measure of the fall, so the wave's
 * power and armour damage are derived from it. registerRects() puts the dive rect out while she is
 * airborne and the wave on the landing frame alone. The art then lingers for 30 frames unless it
 * is cancelled.
 */
#include "game/sera_skill/Dive.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PoseCells.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraArtKit.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>
#include <array>

namespace tesk::sera_skill {
namespace {

constexpr std::int32_t spCost = 20;
// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box;
// the dive rect is out on airborne frames from plungeFrame, the wave on the landing frame.
constexpr RectSpec diveRect{0, {1, 3, 0, 0, 100, 14, 1, 10, -0.0f, -80.0f}, {-40, 40, -80, 80}, 0, 0};
constexpr RectSpec waveRect{0, {1, 1, 0, 7, 80, 14, 10, 26, -0.0f, 12.0f}, {-60, 60, -120, 60}, 0, 0};
constexpr float hopSpeed = 20.0f, plungeSpeed = -80.0f;
constexpr std::int32_t plungeFrame = 8;
constexpr std::int32_t endAfterLanding = 30;

namespace fx {
constexpr std::int32_t keep = 44, end = 45, splash = 46, dust = 48, slashHitRenew = 24;
} // namespace fx
namespace se {
constexpr std::int32_t swing = 12, dragHit = 13, waveHit = 14, landing = 15;
} // namespace se

// The spark lies between the struck rect and the dive rect's last airborne place.
constexpr HitRecipe waveHit{{}, {{{fx::slashHitRenew}}}, HitPoint::midpoint, false, 9, 33.0f, 10};

constexpr std::array<PoseCell, 1> airCells{{{0, 256, 0}}};
constexpr PoseTable airPose{24, 128, 128, airCells};
constexpr std::array<PoseCell, 1> groundCells{{{0, 0, 0}}};
constexpr PoseTable groundPose{23, 128, 128, groundCells};

} // namespace

// The level only raises the cap on the frames that count: 60 at level 0, 80 at level 1. Landing on
// frame 8, the earliest possible, gives 12 * 8 - 56 = 40; the caps give 664 and 904. Frames below
// 5 give a negative value, but no wave is registered that early.
std::int32_t Dive::wavePower(std::int32_t frame, std::int32_t level) {
    const std::int32_t n = std::min(frame, 20 * (level + 3));
    return 12 * n - 56;
}

// One point for every 6 full frames: frame 8 gives 1, frame 100 gives 16, and from frame 180 on it
// stays at 30.
std::int32_t Dive::waveArmour(std::int32_t frame) {
    return std::min(frame, 180) / 6;
}

Dive::Dive(PlayerCharacter& owner, std::int32_t level) : ArtAction(owner), level(level) {
    paySp(owner, spCost);
    playSE(se::swing, 0.7f);
    owner.playSeraVoice(55, true, 1.0f, 0.0f);
    dive = makeArtRect(owner, diveRect, DamageType::sword, [&owner](const DefenceRect& struck) {
        // Only enemies count here; other struck rects give neither the sound nor a target.
        if (struck.kind != RectKind::enemy) {
            return;
        }
        owner.playSE(se::dragHit, 1.0f);
        owner.offerTarget(struckEnemy(*owner.scene, struck));
    });
    wave = makeArtRect(owner, waveRect, DamageType::sword, [&owner, this](const DefenceRect& struck) {
        if (struck.kind != RectKind::enemy) {
            return;
        }
        owner.playSE(se::waveHit, 1.0f);
        // Passes the dive rect, not the wave, because the recipe takes the spark's place from the
        // rect it is given.
        runHitRecipe(owner, waveHit, *dive, struck);
    });
    effect = owner.createEffect(fx::keep, owner.x, owner.y, owner.depth);
    owner.scene->addObject(
        vx::makeShared<EffectObject>(*owner.scene, owner.layer, owner.facingLeft, 0.8f, effect));
}

// The scene's effect object shares this playback, so it has to be stopped by hand when the art is
// cut short. After a normal end the pointer is already empty.
Dive::~Dive() {
    if (effect) {
        effect->stop();
    }
}

void Dive::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    if (effect) {
        effect->setLocation(h.x, h.y, h.depth);
    }
    h.vx = 0.0f;
    // Comes before the ground test, which would otherwise cancel the hop of an art started on the
    // ground.
    if (frame == 1) {
        h.vy = hopSpeed;
    } else if (h.onGround()) {
        h.vy = 0.0f;
    } else if (frame >= plungeFrame) {
        h.vy = plungeSpeed;
    }
    // If she is still on the ground at frame 8, as under a low ceiling, she lands at once with the
    // weakest wave.
    if (frame >= plungeFrame && h.onGround() && !landed) {
        land();
    }
    if (!h.onGround()) {
        // A limit of 0 drops the hits of earlier frames, which lets the dive rect strike the same
        // enemy on every airborne frame.
        dive->getCollisionHistory()->forgetOlderThan(0);
    }
    // Refreshed on every frame, so on the landing frame the wave already carries the value for
    // that frame when it is registered.
    wave->power = h.modifyDealtDamage(wavePower(frame, level), static_cast<std::int32_t>(DamageType::sword));
    wave->armourDamage = waveArmour(frame);
    if (landed && cancelFrom(landingFrame)) {
        return;
    }
    // Only after a landing: a long fall has no time limit.
    if (landed && frame == landingFrame + endAfterLanding) {
        // Stopped and emptied before the art ends; the null checks in update() and the destructor
        // rely on this.
        effect->stop();
        effect.reset();
        endArt(ArtEnd::groundOrFall);
    }
}

void Dive::land() {
    PlayerCharacter& h = heroine();
    auto splash = h.createEffect(fx::splash, h.x, h.y, h.depth);
    splash->addLocation(forward(10.0f), -70.0f, -10.0f);
    h.addEffectObject(fx::end, 0.8f);
    h.addEffectObject(fx::dust, h.x, h.y - 65.0f, h.depth);
    h.scene->addObject(
        vx::makeShared<EffectObject>(*h.scene, h.layer, std::move(splash), h.facingLeft, 0.8f));
    h.playSE(se::landing, 0.7f);
    // registerRects() compares against this frame to show the wave once, and update() counts the
    // recovery from it. landed is never reset here, so leaving the ground again brings no second
    // wave.
    landingFrame = frame;
    landed = true;
}

void Dive::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    // The dive rect is not moved once she is on the ground, so it keeps the last airborne place
    // that the wave's spark needs.
    if (frame >= plungeFrame && !h.onGround()) {
        dive->setRect(placeBox(h, diveRect.box));
        h.addAttackRect(dive);
    }
    if (landed && frame == landingFrame) {
        wave->setRect(placeBox(h, waveRect.box));
        h.addAttackRect(wave);
    }
}

void Dive::draw(vx::game::Graphics3D& graphics) {
    // Follows ground contact and not landed, so the ground pose also shows in the first frames if
    // she has not left the floor yet.
    drawPose(graphics, heroine(), heroine().onGround() ? groundPose : airPose, frame);
}

} // namespace tesk::sera_skill
