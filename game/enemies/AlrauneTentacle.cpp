/*
 * Drives one summoned vine from its fling to its defeat. While the vine is alive or in a combo,
 * update sets the fling speed from frameCount before the base class step, and advanceAnimations
 * moves that counter on. Once active, decide either walks towards the heroine at the speed of its
 * slot or, close by, starts a lash when the countdown allows. The lash keeps its own frame count,
 * offers an attack rect during its middle frames and passes hits to the vineHit it shares with the
 * boss.
 */
#include "game/enemies/AlrauneTentacle.h"

#include "game/enemies/AlrauneSkills.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/scene/LocalRect.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"

#include <algorithm>
#include <cmath>

namespace tesk {
namespace {

constexpr const char16_t* imageFiles[] = {u"data/enemy/tentacle/tentacle.png",
                                          u"data/enemy/tentacle/tentacle_PR.png"};
constexpr const char16_t* soundFiles[] = {u"data/se/match/buble01_slow.wav"};

constexpr std::uint32_t cellSize = 256;
constexpr std::int32_t idleFrames = 6;
constexpr SheetCell hurtCell{0, 0};
// Six cells at 4 frames each cover the 24 frames of Lash; the striking frames 12..19 show cells 3
// and 4.
constexpr SheetCell lashCells[] = {{0, 256}, {256, 256}, {512, 256}, {768, 256}, {0, 512}, {256, 512}};
constexpr std::int32_t lashCellFrames = 4;
constexpr std::int32_t swayPercent = 95; // chance per frame that the idle animation advances
constexpr std::int32_t mana = 30;
constexpr std::int32_t dropItemId = 12;
constexpr std::int32_t dropPercent = 1;

// The fling: 300..500 px/frame to a random side and down, in its first move only.
constexpr float flingSpeed = 300.0f;
constexpr float flingSpread = 200.0f;
constexpr float flingDrop = -300.0f;

constexpr float baseSpeed = 2.0f;
constexpr float speedPerSlot = 0.4f;
constexpr float closeRange = 120.0f;
constexpr double bounceBelow = 0.5; // share of its hit points under which it may bounce her
constexpr std::int32_t approachFrames = 60;
constexpr std::int32_t wanderFrames = 30;
constexpr std::int32_t idleWaitFrames = 60;

// From 35 behind its centre to 85 in front, from 60 below it to 32.5 above.
constexpr float lashBack = 35.0f;
constexpr float lashWidth = 120.0f;
constexpr float lashBelow = -60.0f;
constexpr float lashHeight = 92.5f;
constexpr std::int32_t bubbleFrame = 12;
constexpr float attackStartVolume = 0.7f;

} // namespace

AlrauneTentacleResource::AlrauneTentacleResource() {
    fillResourceSet(*this, imageFiles, soundFiles);
}

// slotIndex is still 0 here; the summoner assigns the real slot after construction, so nothing in
// this body may depend on it.
AlrauneTentacle::AlrauneTentacle(GameScene& scene, float x, float y, std::int32_t layer)
    : Enemy(scene, layer, hitPoints), resource(AlrauneTentacleResource::get()) {
    makeBodyRect(x, y);
    knockDownOnLanding = false;
    const vx::SharedPtr<vx::game::Image> sheet = resource->getImage(AlrauneTentacleImage::sheet);
    idleAnimation = cellAnimation(sheet, {{0, 0}, {256, 0}, {512, 0}, {768, 0}}, cellSize, idleFrames);
    hurtImage = cellImage(sheet, hurtCell, cellSize);
    portrait = resource->getImage(AlrauneTentacleImage::portrait);
}

AlrauneTentacle::~AlrauneTentacle() = default;

void AlrauneTentacle::update() {
    // A tentacle without hit points is still flung while its combo runs; with both at 0 its speed
    // is left alone. The fling comes before the base update so that the speed is set when that
    // step runs.
    if (comboTimer > 0 || hp > 0) {
        fling();
    }
    Enemy::update();
}

void AlrauneTentacle::fling() {
    if (frameCount == 0) {
        const std::int32_t side = scene->randomInt(0, 1);
        const float u = scene->randomFloat();
        // With u = 0.5 and side 1 the speed is -400, and facing left turns it into +400. The side
        // is random anyway, so the facing does not favour a direction.
        const float speed = (flingSpeed + flingSpread * u) * (side == 0 ? 1.0f : -1.0f);
        vx = facingLeft ? -speed : speed;
        vy = flingDrop;
    } else if (frameCount == 1) {
        // Without this reset the sideways speed of the fling would carry over into later frames.
        // Only vx is cleared here; vy is left to the base class.
        vx = 0.0f;
    }
}

float AlrauneTentacle::slotSpeed() const {
    // Slot 4, the highest of the five, gives 2.0 + 4 * 0.4 = 3.6, so tentacles that set out
    // together drift apart.
    return baseSpeed + speedPerSlot * static_cast<float>(slotIndex);
}

void AlrauneTentacle::decide() {
    if (!active) {
        wander();
        return;
    }
    const float dx = heroineDx();
    // It turns to the heroine before choosing, so a lash starts facing her; at dx = 0 it faces
    // right. A distance of exactly 120 still counts as far and leads to a walk, which at 60 frames
    // covers up to 120 px in slot 0 and 216 px in slot 4.
    facingLeft = dx < 0.0f;
    if (std::abs(dx) < closeRange) {
        fightClose();
    } else {
        setSkill(vx::makeShared<Walk>(*this, towardHeroine(slotSpeed()), approachFrames));
    }
}

void AlrauneTentacle::wander() {
    const float s = slotSpeed();
    switch (scene->randomInt(0, 2)) {
    case 0:
        setSkill(vx::makeShared<Walk>(*this, s, wanderFrames));
        break;
    case 1:
        setSkill(vx::makeShared<Walk>(*this, -s, wanderFrames));
        break;
    default:
        setSkill(vx::makeShared<Wait>(*this, idleWaitFrames));
        break;
    }
}

void AlrauneTentacle::fightClose() {
    // When no attack is due, no skill is set and the tentacle simply stays idle until a later
    // decision.
    if (!attackDue(attackCountdown)) {
        return;
    }
    // The cast keeps the fraction: 149 of 300 hit points is below 0.5 and may bounce, 150 is
    // exactly 0.5 and may not. The coin is tossed only below half, because the && stops before
    // randomInt otherwise.
    const bool bounce = static_cast<double>(hp) / maxHp < bounceBelow && scene->randomInt(0, 1) == 1;
    if (bounce) {
        setSkill(vx::makeShared<alraune_tentacle_skill::Haunt2>(*this));
    } else {
        setSkill(vx::makeShared<alraune_tentacle_skill::Haunt>(*this));
    }
}

void AlrauneTentacle::defeatSteps() {
    dropMana(mana);
    showDefeat();
    dropItem(dropItemId, dropPercent);
}

void AlrauneTentacle::advanceAnimations() {
    // This has to count on every call, outside the random test below, since fling() and draw()
    // take their timing from it. A skipped sway merely holds the picture for a frame, which lets
    // several tentacles fall out of step.
    ++frameCount;
    if (scene->randomInt(0, 99) < swayPercent) {
        idleAnimation->advance();
    }
}

void AlrauneTentacle::draw(vx::game::Graphics3D& graphics) {
    // The cast to the base Lash covers both variants, and a null skill yields null. During a lash
    // the skill draws the tentacle itself, so the body must not be drawn as well.
    const bool lashing = dynamic_cast<alraune_tentacle_skill::Lash*>(skill.get()) != nullptr;
    // Not shown while it is flung.
    drawBody(graphics, hurtImage, idleAnimation, lashing || frameCount <= 1);
}

namespace alraune_tentacle_skill {

Lash::Lash(Enemy& owner, std::uint8_t reactionType) : EnemySkill(owner) {
    playSE(CommonSE::swing29, attackStartVolume);
    // Works on a copy, so that only the reaction differs from the boss's own lash; power, stun and
    // knock-back stay those of vineLash.
    AttackSpec spec = vineLash;
    spec.reactionType = reactionType;
    attackRect = makeEnemyAttack(
        owner, spec, [this](const DefenceRect& target) { vineHit(*this->owner, *attackRect, target); });
}

void Lash::update() {
    ++frame;
    if (frame == bubbleFrame) {
        AlrauneTentacleResource::get()->play(AlrauneTentacleSE::bubble);
    }
    if (frame >= endFrame) {
        owner->endSkill();
    }
}

void Lash::registerRects() {
    Enemy& tentacle = *owner;
    tentacle.registerBodyRects();
    if (frame < firstFrame || frame > lastFrame) {
        return;
    }
    attackRect->setRect(LocalRect{&tentacle, -lashBack, lashBelow, lashWidth, lashHeight}.toWorld());
    tentacle.addAttackRect(attackRect);
}

void Lash::draw(vx::game::Graphics3D& graphics) {
    Enemy& tentacle = *owner;
    // At frame 24 the division gives 6, one past the table, and the min holds the last cell.
    const SheetCell cell = lashCells[std::min(frame / lashCellFrames, 5)];
    tentacle.drawSpriteAt(
        graphics,
        cellImage(AlrauneTentacleResource::get()->getImage(AlrauneTentacleImage::sheet), cell, cellSize),
        tentacle.x, tentacle.y);
}

Haunt::Haunt(Enemy& owner) : Lash(owner, FightingCharacter::stagger) {}

Haunt2::Haunt2(Enemy& owner) : Lash(owner, FightingCharacter::launchWithBounce) {}

} // namespace alraune_tentacle_skill

} // namespace tesk
