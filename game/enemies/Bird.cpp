/*
 * Flies an enemy that wanders while asleep and, once awake, switches between two skills.
 * Enemy::update calls decide when no skill is set; decide installs a wandering skill, a Tackle or
 * a TakeDistance, and attackedLast makes the last two take turns. Both steer by writing the bird's
 * vx and vy and end by clearing the skill, which leads to the next decision. Tackle shares the
 * bird's flight animation and lays an attack rectangle over the body during the plunge.
 */
#include "game/enemies/Bird.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/game/AnimationImage.h"

#include <cmath>

namespace tesk {
namespace {

constexpr const char16_t* imageFiles[] = {u"data/enemy/bird/bird.png", u"data/enemy/bird/PR.png"};
// The order follows BirdSE, plunge before rise, although the dive plays the rise sound first.
constexpr const char16_t* soundFiles[] = {u"data/se/match/swing02.wav", u"data/se/match/swing05.wav"};

constexpr std::int32_t hitPoints = 40;
constexpr float bodySize = 96.0f;
constexpr float activationRadius = 500.0f;
constexpr float attackRange = 500.0f;
constexpr std::uint32_t cellSize = 128;
constexpr std::int32_t flightFrames = 5;
constexpr SheetCell hurtCell{256, 128}; // also the dive pose
constexpr std::int32_t mana = 20;
// Item rolls in their order: id and percent.
constexpr std::int32_t dropItems[][2] = {{10, 3}, {16, 1}};

constexpr std::int32_t idleFrames = 60;
constexpr float idleSpeed = 2.0f;
constexpr std::int32_t idleWaitFrames = 120;

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec diveSpec{1, 65, 5, 23, 10, 8, 7, 16, 16.0f, 12.0f};

// Dive frames.
constexpr std::int32_t riseFirst = 20;
constexpr std::int32_t riseLast = 30;
constexpr std::int32_t plungeFirst = 35;
constexpr std::int32_t plungeLast = 39;
constexpr std::int32_t hurtLast = 48;
constexpr std::int32_t diveEnd = 90;
constexpr float riseVx = 8.0f;
constexpr float riseVy = 12.0f;
constexpr float plungeVx = 18.0f;
constexpr float plungeVy = -24.0f;
constexpr float attackMargin = 10.0f;

constexpr float attackStartVolume = 0.7f;
constexpr HitRecipe diveHit{CommonSE::hitP04, 0.9f, CommonEffect::hit, 5, 4, 20.0f, 5.0f};

// Retreat.
constexpr float nearDistance = 350.0f;
constexpr float farDistance = 400.0f;
constexpr float highEnough = -120.0f; // dy below this: above her enough to dive
constexpr float veryHigh = -170.0f;
constexpr float retreatSpeed = 2.0f;
constexpr std::int32_t flapPeriod = 20;
// Climb impulses by height: very high, high, low.
constexpr float flapImpulses[] = {4.2f, 7.2f, 9.8f};
constexpr float flapDecay = 0.7f;

} // namespace

BirdResource::BirdResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
}

Bird::Bird(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(BirdResource::get()) {
    floats = true;
    // The virtual size calls inside reach Bird's own values because the Enemy base is already
    // built here.
    makeBodyRect(x, y);
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(BirdImage::sheet);
    flightAnimation = cellAnimation(sheet, {{0, 0}, {128, 0}, {256, 0}, {384, 0}, {0, 128}, {128, 128}},
                                    cellSize, flightFrames);
    hurtImage = cellImage(sheet, hurtCell, cellSize);
    portrait = resource->getImage(BirdImage::portrait);
}

void Bird::draw(vx::game::Graphics3D& graphics) {
    // Tackle draws the bird itself, so drawBody must skip its own sprite or the body would appear
    // twice.
    drawBody(graphics, hurtImage, flightAnimation, dynamic_cast<bird_skill::Tackle*>(skill.get()) != nullptr);
}

float Bird::getBodyWidth() const {
    return bodySize;
}

float Bird::getBodyHeight() const {
    return bodySize;
}

float Bird::getActivationRadius() const {
    return activationRadius;
}

void Bird::decide() {
    if (!active) {
        const std::int32_t choice = chooseIdle(lastIdleChoice);
        if (choice == 2) {
            setSkill(vx::makeShared<Wait>(*this, idleWaitFrames));
        } else {
            setSkill(
                vx::makeShared<MoveStraight>(*this, choice == 0 ? idleSpeed : -idleSpeed, 0.0f, idleFrames));
        }
        return;
    }
    // Awake means updateActivation has just measured a distance below 500, so the range test holds
    // and attackedLast decides.
    const float dx = heroineDx();
    if (std::abs(dx) < attackRange && !attackedLast) {
        // The facing must be set before the Tackle is built, because its constructor mirrors the
        // knock-back by the facing at that moment.
        facingLeft = dx < 0.0f;
        setSkill(vx::makeShared<bird_skill::Tackle>(*this, flightAnimation));
        attackedLast = true;
    } else {
        attackedLast = false;
        setSkill(vx::makeShared<bird_skill::TakeDistance>(*this));
    }
}

void Bird::defeatSteps() {
    showDefeat();
    for (const auto& [item, percent] : dropItems) {
        dropItem(item, percent);
    }
    dropMana(mana);
}

void Bird::advanceAnimations() {
    flightAnimation->advance();
}

namespace bird_skill {

Tackle::Tackle(Enemy& owner, vx::SharedPtr<vx::game::AnimationImage> flightAnimation)
    : EnemySkill(owner),
      diveImage(cellImage(BirdResource::get()->getImage(BirdImage::sheet), hurtCell, cellSize)),
      flightAnimation(std::move(flightAnimation)) {
    playSE(CommonSE::swing29, attackStartVolume);
    attackRect = makeEnemyAttack(owner, diveSpec, [this](const DefenceRect& rect) {
        if (rect.kind == RectKind::player) {
            this->owner->landHit(*attackRect, diveHit);
        }
    });
}

void Tackle::update() {
    ++frame;
    // Enemy::update advances the same animation after the skill, so the wings beat at double speed
    // during a dive.
    flightAnimation->advance();
    Enemy& bird = *owner;
    const float sign = bird.facingLeft ? -1.0f : 1.0f;
    if (frame == riseFirst) {
        BirdResource::get()->play(BirdSE::rise);
    }
    // The speed is rewritten on each of the 11 rise frames; outside the two windows this method
    // leaves vx and vy alone.
    if (frame >= riseFirst && frame <= riseLast) {
        bird.vx = riseVx * sign;
        bird.vy = riseVy;
    }
    if (frame == plungeFirst) {
        BirdResource::get()->play(BirdSE::plunge);
    }
    if (frame >= plungeFirst && frame <= plungeLast) {
        bird.vx = plungeVx * sign;
        bird.vy = plungeVy;
    }
    if (frame >= diveEnd) {
        bird.endSkill();
    }
}

void Tackle::registerRects() {
    Enemy& bird = *owner;
    bird.registerBodyRects();
    // The hit box outlasts the plunge speed by nine frames, 40 to 48, but is not entered while the
    // bird is on the ground. With the margin it measures 96 + 2 * 10 = 116 on a side.
    if (frame >= plungeFirst && frame <= hurtLast && !bird.onGround()) {
        attackRect->setRect(bird.bodyBox(attackMargin));
        bird.addAttackRect(attackRect);
    }
}

void Tackle::draw(vx::game::Graphics3D& graphics) {
    // The pose ignores the ground, so it stays until frame 48 even after a landing has removed the
    // hit box.
    const bool diving = frame >= plungeFirst && frame <= hurtLast;
    owner->drawSprite(graphics, diving ? diveImage : vx::SharedPtr<vx::game::Image>(flightAnimation),
                      owner->facingLeft);
}

void TakeDistance::update() {
    Enemy& bird = *owner;
    const PlayerCharacter& heroine = *bird.scene->getPlayer();
    const float dx = heroine.x - bird.x;
    const float dy = heroine.y - bird.y;
    bird.facingLeft = dx < 0.0f;
    if ((std::abs(dx) > nearDistance && dy < highEnough) || frame >= maxFrames) {
        // The next decision is a dive if the bird is still awake, since attackedLast is false
        // during a retreat.
        bird.setSkill({});
        return;
    }
    const float toward = bird.facingLeft ? -retreatSpeed : retreatSpeed;
    // At 450 px the bird closes in at speed 2, at 380 it holds, and at 300 it backs off at 2 while
    // still facing her.
    bird.vx = std::abs(dx) > farDistance ? toward : std::abs(dx) > nearDistance ? 0.0f : -toward;
    if (frame % flapPeriod == 0) {
        // A new impulse replaces the speed every 20 frames, starting with frame 0. As flapDecay
        // comes off before each use, the 20 speeds sum to about -63 for 4.2, -3 for 7.2 and +49
        // for 9.8: sink, hover or climb.
        climbSpeed = dy < veryHigh ? flapImpulses[0] : dy < highEnough ? flapImpulses[1] : flapImpulses[2];
    }
    climbSpeed -= flapDecay;
    bird.vy = climbSpeed;
    ++frame;
}

} // namespace bird_skill

} // namespace tesk
