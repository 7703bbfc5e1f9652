/*
 * Carries the Mill's two spells from chant to impact. A spell chants for 60 frames and holds the
 * action that follows it: ActFire throws its shots in frame 8, while ActThunder leaves its strike
 * to castGroundStrike. Once thrown, a shot lives in the scene by itself. Its update steers it and
 * leaves a trail, registerRects moves its two rectangles to its current place, and onHit reacts to
 * a struck heroine. Age, terrain, a lost intact flag and a hit all end it the same way, by
 * clearing alive.
 */
#include "game/enemies/MillSpells.h"

#include "game/enemies/Mill.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tesk::mill_skill {
namespace {

constexpr std::int32_t chantFrames = 60;
constexpr float chantVolume = 1.0f;
constexpr float releaseVolume = 1.0f;
constexpr std::int32_t releaseFrame = 1;
constexpr std::int32_t throwFrame = 8;
constexpr std::int32_t actEndFrame = 60;
constexpr std::int32_t chantPoseFrames = 6;
constexpr std::int32_t actFirePoseFrame = 6;

// The fan: three balls at right angles from the throwing hand, lifted and, facing left, pushed
// further that way.
constexpr std::int32_t fireballs = 3;
constexpr float throwSpeed = 24.0f;
constexpr float throwLift = 12.0f;
constexpr float leftPush = 12.0f;
constexpr float handX = 80.0f;
constexpr float handY = 40.0f;

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec fireballSpec{2, 29, 5, 20, 20, 3, 8, 36, 4.0f, 8.0f};
constexpr std::int32_t fireballDefenceLevel = 3;
constexpr float boxSize = 30.0f;
constexpr float reach = 20.0f; // half the side of its rectangles
constexpr std::int32_t speedBaseMin = 16;
constexpr std::int32_t speedBaseSpread = 16;
constexpr float homingPull = 30.0f;
constexpr float trailScale = 0.33f;
constexpr std::int32_t trailSteps = 2;
constexpr float throwVolume = 0.8f;
constexpr float splashScale = 0.4f;

// The cast is unchecked. It holds because every skill in this file takes a Mill& in its
// constructor.
Mill& millOf(const EnemySkill& skill) {
    return static_cast<Mill&>(*skill.owner);
}

// v scaled to the length, left as it is when it has none.
void setLength(float& vx, float& vy, float length) {
    // The length test below avoids a division by zero, for instance when a ball sits exactly on
    // the heroine.
    const float current = std::hypot(vx, vy);
    if (current > 0.0f) {
        vx = vx / current * length;
        vy = vy / current * length;
    }
}

} // namespace

// The follow-up action is already built here, when the chant begins. Whatever belongs to the
// release must therefore go into its update and not its constructor, as the release sound does.
SpellFire::SpellFire(Mill& owner)
    : EnemySpell(owner, chantFrames,
                 owner.createEffect(CommonEffect::spellFire, owner.x, owner.y, owner.depth),
                 owner.createEffect(CommonEffect::fireCharge, owner.x, owner.y, owner.depth),
                 vx::makeShared<ActFire>(owner)) {
    owner.resource->play(MillSE::chant, chantVolume);
}

void SpellFire::draw(vx::game::Graphics3D& graphics) {
    // Four cells of 6 frames each, repeating every 24: frame 13 gives 13 / 6 = 2, so x = 1536, and
    // frame 24 is back at 1024.
    millOf(*this).drawPose(graphics, MillImage::sheet0, {1024 + 256 * (frame % 24 / chantPoseFrames), 0});
}

SpellThunder::SpellThunder(Mill& owner)
    : EnemySpell(owner, chantFrames,
                 owner.createEffect(CommonEffect::spellThunder, owner.x, owner.y, owner.depth),
                 owner.createEffect(CommonEffect::thunderCharge, owner.x, owner.y, owner.depth),
                 vx::makeShared<ActThunder>(owner)) {
    owner.resource->play(MillSE::chant, chantVolume);
}

ActFire::ActFire(Mill& owner) : EnemySkill(owner) {}

void ActFire::update() {
    ++frame;
    Mill& mill = millOf(*this);
    if (frame == releaseFrame) {
        mill.resource->play(MillSE::release, releaseVolume);
    }
    if (frame == throwFrame) {
        const float sign = mill.facingLeft ? -1.0f : 1.0f;
        for (std::int32_t i = 0; i < fireballs; ++i) {
            // The angles are 0, 90 and 180 degrees. Facing right the velocities are (24, 12), (0,
            // 36) and (-24, 12); facing left they are (-36, 12), (-12, 36) and (12, 12), because
            // leftPush is added before the sign is applied.
            const float theta = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0f;
            const float bvx = sign * (throwSpeed * std::cos(theta) + (mill.facingLeft ? leftPush : 0.0f));
            const float bvy = throwSpeed * std::sin(theta) + throwLift;
            mill.scene->addShot(vx::makeShared<ActFireShot>(*mill.scene, mill, mill.x + sign * handX,
                                                            mill.y + handY, bvx, bvy, mill.layer));
        }
    }
    holdCaster(mill, frame);
    if (frame >= actEndFrame) {
        mill.endSkill();
    }
}

void ActFire::draw(vx::game::Graphics3D& graphics) {
    millOf(*this).drawPose(graphics, MillImage::sheet1,
                           frame < actFirePoseFrame ? SheetCell{0, 128} : SheetCell{256, 128});
}

ActThunder::ActThunder(Mill& owner) : EnemySkill(owner) {}

// The counter goes up first, so the first update already sees frame 1 and plays the release sound.
void ActThunder::update() {
    ++frame;
    if (frame == releaseFrame) {
        millOf(*this).resource->play(MillSE::release, releaseVolume);
    }
    castGroundStrike(*owner, frame);
}

void ActThunder::draw(vx::game::Graphics3D& graphics) {
    millOf(*this).drawPose(graphics, MillImage::sheet1, {0, 128});
}

ActFireShot::ActFireShot(GameScene& scene, Mill& owner, float px, float py, float pvx, float pvy,
                         std::int32_t layer)
    : Shot(scene, layer, RectKind::enemyEvadable), owner(&owner),
      speedBase(speedBaseMin + scene.randomInt(0, speedBaseSpread)) {
    // Both rectangles start empty and get their place in registerRects. The knock-back direction
    // is taken from the Mill's facing at the throw. The callback holds a bare this, so it must not
    // run once the shot is gone.
    attackRect =
        vx::makeShared<AttackRect>(RectKind::enemyEvadable, WorldRect{}, facingSpec(fireballSpec, owner),
                                   scene, [this](const DefenceRect& target) { onHit(target); });
    // The rectangle gets the address of intact, and update reads that flag to put the ball out.
    defenceRect = vx::makeShared<DefenceRect>(this, RectKind::enemyEvadable, WorldRect{},
                                              fireballDefenceLevel, &attackRect, &intact);
    x = px;
    y = py;
    vx = pvx;
    vy = pvy;
    width = boxSize;
    height = boxSize;
    collides = true;
    facingLeft = owner.facingLeft;
    playSE(CommonSE::fire01, throwVolume);
}

// The division is in whole numbers: a speedBase of 16 gives 64 / 5 = 12, so from frame 12 on that
// ball turns at speed 12, while one with a higher base still gains speed.
float ActFireShot::speedCap() const {
    return std::min(static_cast<float>(frame), static_cast<float>(4 * speedBase / 5));
}

void ActFireShot::update() {
    ++frame;
    steer();
    auto trail = createEffect(CommonEffect::fireballSplit, x, y, depth);
    // The trail effect is advanced two steps before it is placed, so it does not begin at its
    // first picture.
    for (std::int32_t i = 0; i < trailSteps; ++i) {
        trail->update();
    }
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, std::move(trail), facingLeft, trailScale));
    if (frame == lifeFrames || !intact) {
        alive = false;
    }
}

// Frames 1 to 7 keep the throw velocity. Frame 8 brings the first random nudge and cuts the speed
// to 8. In frames 12 to 15 a pull of length 30 outweighs the old velocity, so the ball swings
// towards the heroine. Frame 12 does both, homing first.
void ActFireShot::steer() {
    if (frame >= homingFirst && frame <= homingLast) {
        const PlayerCharacter& heroine = *scene->getPlayer();
        float dx = heroine.x - x;
        float dy = heroine.y - y;
        setLength(dx, dy, homingPull);
        vx += dx;
        vy += dy;
        setLength(vx, vy, speedCap());
    }
    if (frame >= wanderFirst && frame % wanderPeriod == 0) {
        const float u1 = scene->randomFloat();
        const float u2 = scene->randomFloat();
        vx += 2.0f * u1 - 1.0f;
        vy += 2.0f * u2 - 1.0f;
        setLength(vx, vy, speedCap());
    }
}

void ActFireShot::registerRects() {
    // Returning before the rectangles are registered means a ball that has met terrain can no
    // longer hurt or be struck in that pass.
    if (hitTerrain) {
        alive = false;
        return;
    }
    const WorldRect rect{x - reach, y - reach, 2.0f * reach, 2.0f * reach};
    attackRect->setRect(rect);
    defenceRect->setRect(rect);
    addDefenceRect(defenceRect);
    addAttackRect(attackRect);
}

void ActFireShot::onHit(const DefenceRect& target) {
    if (target.kind != RectKind::player) {
        return;
    }
    strikeBurst(*this, target, CommonEffect::hitFire);
    const float cx = target.x + target.w / 2.0f;
    const float cy = target.y + target.h / 2.0f;
    scene->addObject(vx::makeShared<EffectObject>(
        *scene, layer, createEffect(CommonEffect::fireballHit5, cx, cy, depth), facingLeft, splashScale));
    playSE(CommonSE::don14, 0.3f);
    alive = false;
    // It strikes once, also when both heroines stand in it in this pass.
    attackRect->active = false;
}

} // namespace tesk::mill_skill
