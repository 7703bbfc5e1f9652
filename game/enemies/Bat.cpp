/*
 * Alternates the bat between flying to a point near the heroine and biting her. decide uses
 * attackedLast to keep two bites from following each other, and approach turns the way to the
 * target into a straight move of fixed length. The bite then takes over the owner's speed for its
 * rise, dive and homing, and offers its attack rect only in the later part of the flight. The
 * flight animation is shared between bat and bite, so the wing cycle carries on from where the
 * bite leaves it.
 */
#include "game/enemies/Bat.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/game/AnimationImage.h"

#include <algorithm>
#include <cmath>

namespace tesk {
namespace {

constexpr const char16_t* imageFiles[] = {u"data/enemy/bat/bat.png", u"data/enemy/bat/PR.png"};
// Listed in the order of BatSE, dive before rise, although the bite plays rise first.
constexpr const char16_t* soundFiles[] = {u"data/se/match/swing02.wav", u"data/se/match/swing05.wav"};

constexpr std::int32_t hitPoints = 60;
constexpr float bodySize = 96.0f;
constexpr float activationRadius = 500.0f;
constexpr std::uint32_t cellSize = 128;
constexpr std::int32_t flightFrames = 6;
constexpr SheetCell hurtCell{384, 256};
constexpr SheetCell bitePoses[] = {{0, 256}, {128, 256}, {256, 256}};
constexpr std::int32_t mana = 14;
constexpr std::int32_t dropItemId = 20;
constexpr std::int32_t dropPercent = 1;

constexpr float approachSpeed = 3.0f;
constexpr float approachSide = 0.8f; // of attackRange
constexpr float approachHeight = 100.0f;
constexpr std::int32_t idleFrames = 60;
constexpr float idleSpeed = 2.0f;
constexpr std::int32_t idleWaitFrames = 120;

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec biteSpec{1, 65, 5, 23, 10, 8, 16, 24, 16.0f, 12.0f};

// Bite frames.
constexpr std::int32_t riseFirst = 20;
constexpr std::int32_t riseLast = 30;
constexpr std::int32_t diveFrame = 35;
constexpr std::int32_t homingFirst = 40;
constexpr std::int32_t homingLast = 60;
// Biting starts six frames after the homing and ends together with it.
constexpr std::int32_t biteFirst = 46;
constexpr std::int32_t biteLast = 60;
constexpr std::int32_t biteEnd = 90;
constexpr std::int32_t pose2First = 9;
constexpr std::int32_t pose3First = 33;
constexpr float riseVx = 8.0f;
constexpr float riseVy = 12.0f;
constexpr float diveX = 20.0f;
constexpr float diveY = 3.0f;
constexpr float homingX = 0.01f;
constexpr float homingY = 0.005f;
// The pull grows with distance up to these limits, both reached at 60 px: 0.01 * 60 = 0.6 sideways
// and 0.005 * 60 = 0.3 in height.
constexpr float homingLimitX = 0.6f;
constexpr float homingLimitY = 0.3f;
constexpr float attackMargin = 10.0f;

constexpr float attackStartVolume = 0.7f;
constexpr HitRecipe biteHit{CommonSE::hit74a, 0.9f, CommonEffect::biteHit, 15, 4, 20.0f, 5.0f};

} // namespace

BatResource::BatResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
}

Bat::Bat(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(BatResource::get()) {
    floats = true;
    makeBodyRect(x, y);
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(BatImage::sheet);
    flightAnimation = cellAnimation(
        sheet, {{0, 0}, {128, 0}, {256, 0}, {384, 0}, {0, 128}, {128, 128}, {256, 128}, {384, 128}}, cellSize,
        flightFrames);
    hurtImage = cellImage(sheet, hurtCell, cellSize);
    portrait = resource->getImage(BatImage::portrait);
}

void Bat::draw(vx::game::Graphics3D& graphics) {
    // While a bite runs, Bite::draw shows the bat, so the body drawing is told to leave it out.
    drawBody(graphics, hurtImage, flightAnimation, dynamic_cast<bat_skill::Bite*>(skill.get()) != nullptr);
}

float Bat::getBodyWidth() const {
    return bodySize;
}

float Bat::getBodyHeight() const {
    return bodySize;
}

float Bat::getActivationRadius() const {
    return activationRadius;
}

void Bat::approach() {
    // onActivate can call this directly, so the test for an awake layer sits here and not in
    // decide. Returning early leaves the bat without a new skill.
    if (layer != scene->activeLayer || scene->layerFrames <= wakeLayerFrames) {
        return;
    }
    const PlayerCharacter& heroine = *scene->getPlayer();
    // The target lies on the side where the bat already is, so it need not cross over her;
    // straight above or below her it takes the left side.
    const float side = heroine.x - x < 0.0f ? 1.0f : -1.0f;
    const float ex = heroine.x + side * approachSide * attackRange - x;
    const float ey = heroine.y + approachHeight - y;
    const float length = std::sqrt(ex * ex + ey * ey);
    // Guards the divisions when the bat is exactly at the target. With ex = 300 and ey = -400 the
    // length is 500, the speed (1.8, -2.4) and the duration 166 frames: the fraction is cut off,
    // so the flight stops up to 3 px short and does not overshoot. Speed and duration are fixed at
    // the start, so a heroine who moves on is not followed.
    if (length * length > 0.0f) {
        setSkill(vx::makeShared<MoveStraight>(*this, approachSpeed * ex / length, approachSpeed * ey / length,
                                              static_cast<std::int32_t>(length / approachSpeed)));
    }
}

void Bat::decide() {
    if (!active) {
        const std::int32_t r = scene->randomInt(0, 2);
        if (r == 2) {
            setSkill(vx::makeShared<Wait>(*this, idleWaitFrames));
        } else {
            setSkill(vx::makeShared<MoveStraight>(*this, r == 0 ? idleSpeed : -idleSpeed, 0.0f, idleFrames));
        }
        return;
    }
    const float dx = heroineDx();
    // Only the horizontal distance counts, so a bite can start from far above her. After a bite
    // the other branch runs once and clears the flag, even if approach() finds nothing to do, and
    // the next decision may bite again.
    if (std::abs(dx) < attackRange && !attackedLast) {
        // Bite takes the direction of its rise from this flag, so it has to be set before the
        // skill gets its first update.
        facingLeft = dx < 0.0f;
        setSkill(vx::makeShared<bat_skill::Bite>(*this, flightAnimation));
        attackedLast = true;
    } else {
        attackedLast = false;
        approach();
    }
}

void Bat::defeatSteps() {
    dropMana(mana);
    dropItem(dropItemId, dropPercent);
    showDefeat();
}

void Bat::advanceAnimations() {
    flightAnimation->advance();
}

namespace bat_skill {

Bite::Bite(Enemy& owner, vx::SharedPtr<vx::game::AnimationImage> flightAnimation)
    : EnemySkill(owner), sheet(BatResource::get()->getImage(BatImage::sheet)),
      flightAnimation(std::move(flightAnimation)) {
    playSE(CommonSE::swing29, attackStartVolume);
    // One rect serves the whole bite and is only repositioned in registerRects. The callback reads
    // it through this, because the member is not yet assigned when the lambda is made.
    attackRect = makeEnemyAttack(owner, biteSpec, [this](const DefenceRect& rect) {
        if (rect.kind == RectKind::player) {
            this->owner->landHit(*attackRect, biteHit);
        }
    });
}

void Bite::update() {
    ++frame;
    flightAnimation->advance();
    Enemy& bat = *owner;
    const float sign = bat.facingLeft ? -1.0f : 1.0f;
    if (frame == riseFirst) {
        BatResource::get()->play(BatSE::rise);
    }
    // The speed is set anew in these 11 frames, which overrides other changes to it; from 31 to 34
    // the bite leaves it alone.
    if (frame >= riseFirst && frame <= riseLast) {
        bat.vx = riseVx * sign;
        bat.vy = riseVy;
    }
    const PlayerCharacter& heroine = *bat.scene->getPlayer();
    const float dx = heroine.x - bat.x;
    const float dy = heroine.y - bat.y;
    if (frame == diveFrame) {
        BatResource::get()->play(BatSE::dive);
        // The floor of 1 avoids a division by zero when the bat sits right on her. With dx = 300
        // and dy = -400 the dive speed is (12, -2.4), so the dive is far flatter than the line to
        // her.
        const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
        bat.vx = diveX * dx / length;
        bat.vy = diveY * dy / length;
    }
    // Adds to the dive speed instead of replacing it. Over 21 frames it can change vx by at most
    // 12.6, so a full dive of 20 px per frame bends but is not turned round by the homing alone.
    if (frame >= homingFirst && frame <= homingLast) {
        bat.vx += std::clamp(homingX * dx, -homingLimitX, homingLimitX);
        bat.vy += std::clamp(homingY * dy, -homingLimitY, homingLimitY);
    }
    if (frame >= biteEnd) {
        bat.endSkill();
    }
}

void Bite::registerRects() {
    Enemy& bat = *owner;
    // The body rects are registered in each frame of the bite, so the bat has them during the rise
    // and the dive too.
    bat.registerBodyRects();
    if (frame >= biteFirst && frame <= biteLast) {
        attackRect->setRect(bat.bodyBox(attackMargin));
        bat.addAttackRect(attackRect);
    }
}

void Bite::draw(vx::game::Graphics3D& graphics) {
    // Before the first update the bat still shows its flight picture. Afterwards pose 0 covers
    // frames 1..8, pose 1 frames 9..32 and pose 2 the rest, so the last pose appears two frames
    // before the dive.
    if (frame == 0) {
        owner->drawSprite(graphics, flightAnimation, owner->facingLeft);
        return;
    }
    const SheetCell pose = frame < pose2First   ? bitePoses[0]
                           : frame < pose3First ? bitePoses[1]
                                                : bitePoses[2];
    owner->drawSprite(graphics, cellImage(sheet, pose, cellSize), owner->facingLeft);
}

} // namespace bat_skill

} // namespace tesk
