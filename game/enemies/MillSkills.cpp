/*
 * Plays out the Mill's own actions frame by frame. In the combo, the smash and the rush, update
 * advances the frame and registerRects puts the skill's single attack rectangle in place during
 * the striking frames; the rectangle's callback leads to onHit, which shows the hit and pushes the
 * boss back. The back step only moves the boss and the special only holds a pose. The skills end
 * themselves through the owner's endSkill.
 */
#include "game/enemies/MillSkills.h"

#include "game/enemies/Mill.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "game/scene/LocalRect.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace tesk::mill_skill {
namespace {

// Reaction, power, armour damage, rate drop, rate floor, level, stun, combo, knock-back right.
constexpr AttackSpec successiveSpec{1, 80, 5, 23, 10, 8, 12, 30, 16.0f, 12.0f};
constexpr AttackSpec smashSpec{3, 80, 5, 23, 10, 8, 2, 1, 16.0f, 12.0f};
constexpr AttackSpec rushSpec{1, 80, 5, 10, 20, 20, 11, 30, 16.0f, 12.0f};
constexpr MeleeHit successiveHit{10, false};
constexpr MeleeHit smashHit{5, false};
constexpr MeleeHit rushHit{7, true};

constexpr float attackStartVolume = 0.7f;
constexpr float swingVolume = 0.8f;
constexpr float hitVolume = 0.9f;
constexpr float shakeAmplitude = 20.0f;
constexpr std::int32_t shakeFrames = 4;
constexpr float recoil = 5.0f;
constexpr std::int32_t poseFrames = 6;

// A blow of the combo: its frames, its reach in the Mill's facing, reaction and knock-back away
// from the Mill.
struct Blow {
    std::int32_t first;
    std::int32_t last;
    float dx, dy, w, h;
    std::uint8_t reactionType;
    float knockX;
    float knockY;
};
constexpr Blow blows[] = {
    {12, 17, 0.0f, -25.0f, 100.0f, 40.0f, 1, 3.0f, 0.0f},
    {30, 35, 0.0f, -25.0f, 100.0f, 40.0f, 1, 3.0f, 0.0f},
    {42, 47, 40.0f, -70.0f, 100.0f, 160.0f, 2, 3.0f, 12.0f},
    {72, 77, 40.0f, -30.0f, 150.0f, 100.0f, 3, 16.0f, 12.0f},
};
constexpr SheetCell successiveCells[] = {{1024, 128}, {1280, 128}, {1536, 128}, {1024, 128}, {1280, 128},
                                         {1536, 128}, {1792, 128}, {0, 256},    {256, 256},  {512, 256},
                                         {768, 256},  {1024, 256}, {1280, 256}, {1536, 256}};

constexpr std::int32_t smashFrame = 16;
constexpr std::int32_t smashLast = 21;
constexpr float smashReach[] = {40.0f, -30.0f, 150.0f, 100.0f};
constexpr std::int32_t smashPoseLead = 4;
constexpr SheetCell smashCells[] = {{768, 256}, {1024, 256}, {1280, 256}, {1536, 256}};

constexpr std::int32_t rushDurationMin = 60;
constexpr std::int32_t rushDurationSpread = 20;
constexpr float rushLift = 35.0f;
constexpr float rushTopSpeed = 20.0f;
constexpr float rushAcceleration = 1.5f; // per frame from frame 12
constexpr std::int32_t rushAccelerationStart = 12;
constexpr float rushBraking = 0.5f; // per frame left
constexpr float rushBrakeOffset = 3.0f;
constexpr std::int32_t rushReachEnd = 10; // the body hits until this many frames before the end

constexpr float backStepSpeed = 5.0f;
constexpr float backStepLift = 10.0f;
constexpr std::int32_t specialPoseFrame = 20;

template <std::size_t N>
SheetCell cellAt(const SheetCell (&cells)[N], std::int32_t index) {
    // Holds the last cell once the index runs past the table: the combo's 14 cells at 6 frames
    // each reach index 13 in frame 78 and stay there.
    return cells[std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(N) - 1)];
}

float awayFrom(const Mill& mill, float speed) {
    return mill.facingLeft ? speed : -speed;
}

} // namespace

MillAttack::MillAttack(Mill& owner, const AttackSpec& spec, MeleeHit hit) : EnemySkill(owner) {
    playSE(CommonSE::swing29, attackStartVolume);
    attackRect = makeEnemyAttack(owner, spec, [this, hit](const DefenceRect& target) { onHit(target, hit); });
    // A filler: strikeWith sets the real area each time before it registers the rectangle.
    attackRect->setRect({0.0f, 0.0f, 10.0f, 10.0f});
}

Mill& MillAttack::mill() const {
    // The cast holds because the constructor accepts only a Mill as owner.
    return static_cast<Mill&>(*owner);
}

void MillAttack::strikeWith(const WorldRect& rect, std::uint8_t reactionType) {
    attackRect->setRect(rect);
    attackRect->reactionType = reactionType;
    owner->addAttackRect(attackRect);
}

void MillAttack::onHit(const DefenceRect& target, MeleeHit hit) {
    if (target.kind != RectKind::player) {
        return;
    }
    Mill& boss = mill();
    playSE(CommonSE::hitP04, hitVolume);
    float px = attackRect->x + attackRect->w / 2.0f;
    float py = attackRect->y + attackRect->h / 2.0f;
    // A rush strikes with the whole body box, so its effects go halfway between the two centres:
    // 100 and 140 give 120. The other blows show theirs at the centre of their reach.
    if (hit.rush) {
        px = (px + target.x + target.w / 2.0f) / 2.0f;
        py = (py + target.y + target.h / 2.0f) / 2.0f;
    }
    boss.addEffect(CommonEffect::hit, px, py, boss.facingLeft);
    if (hit.rush) {
        boss.addEffect(CommonEffect::hit04, px, py, boss.facingLeft);
    }
    boss.physicsOffFrames = hit.hitStop;
    boss.scene->shakeScreen(shakeAmplitude, shakeFrames);
    // Pushes against the facing. In a rush this lasts only until the next update, which sets vx to
    // the rush speed again.
    boss.vx = awayFrom(boss, recoil);
}

SuccessiveAttack::SuccessiveAttack(Mill& owner) : MillAttack(owner, successiveSpec, successiveHit) {}

void SuccessiveAttack::update() {
    ++frame;
    for (const Blow& blow : blows) {
        // Each blow starts with an empty history; otherwise a heroine struck by the first would
        // stay on record through the later ones.
        if (frame == blow.first) {
            attackRect->getCollisionHistory()->clear();
            mill().resource->play(MillSE::swing, swingVolume);
        }
    }
    if (frame >= endFrame) {
        owner->endSkill();
    }
}

void SuccessiveAttack::registerRects() {
    Mill& boss = mill();
    boss.registerBodyRects();
    for (const Blow& blow : blows) {
        // The frame ranges do not overlap, so the one rectangle carries at most one blow in a
        // frame.
        if (frame >= blow.first && frame <= blow.last) {
            // The table holds the push for a Mill facing right, so it is mirrored for the left.
            attackRect->knockX = boss.facingLeft ? -blow.knockX : blow.knockX;
            attackRect->knockY = blow.knockY;
            strikeWith(LocalRect{&boss, blow.dx, blow.dy, blow.w, blow.h}.toWorld(), blow.reactionType);
        }
    }
}

void SuccessiveAttack::draw(vx::game::Graphics3D& graphics) {
    mill().drawPose(graphics, MillImage::sheet0, cellAt(successiveCells, frame / poseFrames));
}

SmashAttack::SmashAttack(Mill& owner) : MillAttack(owner, smashSpec, smashHit) {}

void SmashAttack::update() {
    ++frame;
    if (frame == smashFrame) {
        mill().resource->play(MillSE::swing, swingVolume);
    }
    if (frame >= endFrame) {
        owner->endSkill();
    }
}

void SmashAttack::registerRects() {
    Mill& boss = mill();
    boss.registerBodyRects();
    // The history is not cleared in this skill, as these six frames are a single blow.
    if (frame >= smashFrame && frame <= smashLast) {
        strikeWith(LocalRect{&boss, smashReach[0], smashReach[1], smashReach[2], smashReach[3]}.toWorld(),
                   FightingCharacter::launchWithBounce);
    }
}

void SmashAttack::draw(vx::game::Graphics3D& graphics) {
    // Frames 16 to 21 all give index 2, so the third cell stands for exactly the striking frames;
    // frames below 4 divide to 0 and show the first.
    mill().drawPose(graphics, MillImage::sheet0, cellAt(smashCells, (frame - smashPoseLead) / poseFrames));
}

RushAttack::RushAttack(Mill& owner)
    : MillAttack(owner, rushSpec, rushHit),
      duration(rushDurationMin + owner.scene->randomInt(0, rushDurationSpread)) {}

float RushAttack::speed() const {
    const auto f = static_cast<float>(frame);
    // The lowest term wins. With duration 60, frame 20 gives 12 by acceleration, frame 26 reaches
    // the limit of 20 and frame 50 has braked to 8. The acceleration term is negative before frame
    // 12 and the braking term after duration + 6, and a negative speed moves the boss backwards.
    return std::min({rushTopSpeed, rushAcceleration * (f - static_cast<float>(rushAccelerationStart)),
                     rushBraking * (static_cast<float>(duration) - f) + rushBrakeOffset});
}

void RushAttack::update() {
    ++frame;
    Mill& boss = mill();
    // The lift is given in a single frame; the 0 in the others cancels any vertical speed gained
    // since the last update.
    boss.vy = frame == glideFrame ? rushLift : 0.0f;
    if (frame >= glideFrame) {
        boss.vx = boss.facingLeft ? -speed() : speed();
    }
    // The history stays filled after a hit, so without the flag the end would be pushed back in
    // every frame. Moving duration also starts the braking anew, since speed measures from it.
    if (!hit && !attackRect->getCollisionHistory()->empty()) {
        hit = true;
        duration = frame + afterHitFrames;
    }
    if (frame >= duration + tailFrames) {
        boss.endSkill();
    }
}

void RushAttack::registerRects() {
    Mill& boss = mill();
    boss.registerBodyRects();
    // With duration 60 the body strikes up to frame 49; a hit moves this limit too, because it
    // moves duration.
    if (frame >= glideFrame && frame < duration - rushReachEnd) {
        strikeWith(boss.bodyBox(), FightingCharacter::launchWithBounce);
    }
}

void RushAttack::draw(vx::game::Graphics3D& graphics) {
    SheetCell cell{frame / poseFrames % 2 == 0 ? 256 : 512, 128};
    if (frame < 7) {
        cell = {768, 0};
    } else if (frame < glideFrame) {
        cell = {0, 128};
    } else if (frame > duration - 10) {
        // Has to be tested before the wider range below, which these frames also meet: with
        // duration 60, frames from 51 on show this cell and 41 to 50 the next.
        cell = {0, 256};
    } else if (frame > duration - 20) {
        cell = {768, 128};
    }
    mill().drawPose(graphics, MillImage::sheet1, cell);
}

BackStep::BackStep(Mill& owner) : EnemySkill(owner) {}

void BackStep::update() {
    ++frame;
    Enemy& boss = *owner;
    boss.vx = boss.facingLeft ? backStepSpeed : -backStepSpeed;
    // The upward speed is 9 in frame 1, 0 in frame 10 and negative from frame 11, which makes an
    // arc without relying on gravity.
    boss.vy = backStepLift - static_cast<float>(frame);
    if (frame >= endFrame) {
        boss.endSkill();
    }
}

SpecialAttack::SpecialAttack(Mill& owner) : EnemySkill(owner) {}

void SpecialAttack::update() {
    ++frame;
    if (frame >= endFrame) {
        owner->endSkill();
    }
}

void SpecialAttack::draw(vx::game::Graphics3D& graphics) {
    // The first pose lasts through frame 19, the second until the skill ends.
    static_cast<Mill&>(*owner).drawPose(graphics, MillImage::sheet1,
                                        frame < specialPoseFrame ? SheetCell{0, 0} : SheetCell{512, 0});
}

} // namespace tesk::mill_skill
