/*
 * Holds a charging pose until the key is let go, then thrusts with two attack rects placed end to
 * end. The release frame links the methods: update sets it once, and the pose, the hit window, the
 * paused effect, the cancel and the recovery are all timed or chosen by it. The rects share one
 * history, so an enemy hit by one is already remembered by the other.
 */
#include "game/saki_skill/Zekkuu.h"

#include "game/player/ArtRect.h"
#include "game/player/HitRecipe.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PoseCells.h"
#include "game/saki_skill/ArtCost.h"
#include "game/saki_skill/SakiHits.h"
#include "game/scene/CommonResource.h"
#include "game/scene/GameScene.h"

#include "engine/game/EffectPlayback.h"

#include <array>

namespace tesk::saki_skill {
namespace {

// kind, {reaction, power, armour, rate drop, rate floor, level, stun, combo, knock-back}, box; the
// frames count from the release. The tip's power is 149 + 33 x level, its armour 8 + 5 x level.
constexpr RectSpec bladeRect{0, {1, 10, 1, 7, 20, 5, 2, 4, 2.0f, 2.0f}, {-80, 240, -20, 20}, 4, 5};
// The box and the frame window are used as they stand; the power and armour are base values that
// tipAt raises. At level 3 they become 149 + 99 = 248 and 8 + 15 = 23.
constexpr RectSpec tipRect{0, {1, 149, 8, 7, 60, 10, 20, 36, 10.0f, 0.0f}, {240, 300, -30, 30}, 4, 5};
constexpr std::int32_t tipPowerPerLevel = 33;
constexpr std::int32_t tipArmourPerLevel = 5;
constexpr std::int32_t cost = 10;
constexpr std::int32_t chargeFrom = 23;
constexpr std::int32_t recovery = 24;
constexpr std::int32_t artEffectId = 11;
constexpr std::int32_t swing15 = 45; // PlayerSE

constexpr HitRecipe tipHit{
    {{{CommonSE::hitS05, 0.9f}}}, {{{116}, {27}, {22}, {87}}}, HitPoint::midpoint, false, 9, 33.0f, 10};

constexpr std::array<PoseCell, 2> chargeCells{{{7, 0, 0}, {0, 384, 0}}};
constexpr std::array<PoseCell, 1> thrustCells{{{0, 0, 384}}};
constexpr PoseTable chargePose{PlayerImage::sakiAttack1 + 1, 384, 384, chargeCells};
constexpr PoseTable thrustPose{PlayerImage::sakiAttack1 + 1, 384, 384, thrustCells};

RectSpec tipAt(int level) {
    RectSpec spec = tipRect;
    spec.attack.power += tipPowerPerLevel * level;
    spec.attack.armourDamage += tipArmourPerLevel * level;
    return spec;
}

} // namespace

Zekkuu::Zekkuu(PlayerCharacter& owner, int level)
    : ArtAction(owner), artEffect(owner, artEffectId, 1.2f, false) {
    paySp(owner, cost);
    owner.scene->playSE(CommonSE::swing29, 0.7f);
    owner.playSakiVoice(83, true, 1.0f, 0.0f);
    blade = makeArtRect(owner, bladeRect, DamageType::plain,
                        [&owner](const DefenceRect& struck) { grazeHit(owner, struck); });
    tip = makeArtRect(owner, tipAt(level), DamageType::plain, {}, blade->getCollisionHistory());
    // Set after construction because the callback needs the tip itself. It captures a plain
    // pointer: a shared one would make the tip own itself and never be freed.
    tip->onHit = [&owner, rect = tip.get()](const DefenceRect& struck) {
        runHitRecipe(owner, tipHit, *rect, struck);
    };
}

void Zekkuu::update() {
    PlayerCharacter& h = heroine();
    ++frame;
    artEffect.follow(h);
    // Letting go early does not shorten the charge: a key released on frame 10 takes effect on
    // frame 23. Once set, releaseFrame stays, so pressing again does nothing.
    if (releaseFrame < 0 && frame >= chargeFrom && !held(HoldKey::arts)) {
        releaseFrame = frame;
    }
    // Called before the release test, so she can walk during the thrust and recovery too.
    walk();
    if (releaseFrame < 0) {
        return;
    }
    if (frame == releaseFrame) {
        playSE(swing15, 1.0f);
    }
    if (cancelFrom(releaseFrame, hasHit(*blade))) {
        return;
    }
    // The earliest end is frame 23 + 24 = 47.
    if (frame >= releaseFrame + recovery) {
        endArt(ArtEnd::groundOrFall);
    }
}

// Absolute directions; her facing stays.
void Zekkuu::walk() {
    PlayerCharacter& h = heroine();
    // Equal states mean neither key or both, and either way her speed is left alone.
    if (!h.onGround() || held(HoldKey::left) == held(HoldKey::right)) {
        return;
    }
    h.vx = held(HoldKey::right) ? 2.0f : -2.0f;
    h.vy = -1.0f;
}

void Zekkuu::registerRects() {
    PlayerCharacter& h = heroine();
    h.addBodyRect();
    if (releaseFrame >= 0) {
        // The offset is 0 on the release frame, so a release on frame 30 strikes on frames 34 and
        // 35.
        registerArtRect(h, tip, tipRect, frame - releaseFrame);
        registerArtRect(h, blade, bladeRect, frame - releaseFrame);
    }
    // Set again on each registration: the effect stands still through the charge and whenever
    // physicsOffFrames is above 0, then runs on.
    artEffect.playback()->setPaused(!(releaseFrame >= 0 && h.physicsOffFrames <= 0 && frame >= releaseFrame));
}

void Zekkuu::draw(vx::game::Graphics3D& graphics) {
    drawPose(graphics, heroine(), releaseFrame < 0 ? chargePose : thrustPose, frame);
}

} // namespace tesk::saki_skill
