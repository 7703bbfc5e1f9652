/*
 * Runs the hit reaction of a fighter: stun, knockback, wall bounce, landing, knockdown and
 * recovery. receiveAttack() spends armour, applies damage and, if the armour is gone, starts a
 * reaction through setHitReaction(); step() then plays it out. A comboTimer above 0 is counting, 0
 * means the count is over but the character has not recovered, and -1 means no combo. The bounce
 * reads the contacts of the previous move together with the velocity saved at the end of the
 * previous step.
 */
#include "game/scene/FightingCharacter.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/SpriteDrawing.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tesk {

namespace {

// For a unit normal this is a slope of about 28 degrees; steeper floors do not count as standing
// ground.
constexpr float groundNormalY = 0.88f;
// Share of the velocity kept by a wall bounce.
constexpr float bounceRestitution = 0.4f;
// Squared lengths below this count as no motion: the bounce and its effect offset would divide
// by them.
constexpr float motionEpsilon = 1e-6f;
constexpr std::int32_t landedFrames = 12;
constexpr std::int32_t knockDownFrames = 40;
constexpr std::int32_t knockDownInvulnerableFrames = 60;

} // namespace

void FightingCharacter::step() {
    if (comboTimer < 0) {
        comboRate = 100;
        comboHits = 0;
        comboDamage = 0;
        groundFrames = 0;
    }
    if (comboTimer <= 0) {
        bouncesLeft = 0;
    }
    // Decided before Character::step(), while hitTerrain and the last move still belong to the
    // saved velocity. The other branch rearms the bounce once the physics pause is over.
    if (wallBounceApplies()) {
        bounceOffWall();
    } else if (physicsOffFrames == 0) {
        mayBounce = true;
    }
    if (invulnerableFrames > 0) {
        --invulnerableFrames;
    }
    Character::step();
    // The combo count waits for the stun to end. The stun's last step calls endStun() after
    // damping and gravity have run, so the knockback starts at full strength.
    if (stunFrames > 0) {
        if (--stunFrames == 0) {
            endStun();
        }
    } else if (comboTimer > 0) {
        countCombo();
    }
    if (comboTimer >= 0 && stunFrames <= 0 && physicsOffFrames == 0 && reactionType == stagger) {
        stopAtLedge = true;
    }
    if (reactionType == launch && comboTimer >= 0 && stunFrames <= 0 && physicsOffFrames == 0 &&
        bouncesLeft <= 0 && downFrames == 0) {
        land();
    }
    // This also runs in the step that landed, so that step already uses up one of the 40 down
    // frames.
    if (downFrames > 0 && --downFrames == 0 && comboTimer == 0) {
        comboTimer = -1;
    }
    if (hp > 0) {
        defeatedDown = false;
    }
    framesOutOfCombo = comboTimer > 0 ? 0 : framesOutOfCombo + 1;
    regenerateArmour();
    // Kept for the next step's bounce, since the terrain contact may alter vx and vy.
    prevVx = vx;
    prevVy = vy;
    hitThisFrame = false;
}

bool FightingCharacter::wallBounceApplies() const {
    return comboTimer > 0 && stunFrames <= 0 && physicsOffFrames == 0 && hitTerrain && bouncesLeft > 0 &&
           mayBounce;
}

bool FightingCharacter::bounceOffWall() {
    const glm::vec2 p(lastMoveX, lastMoveY);
    const glm::vec2 q(prevVx, prevVy);
    const float qq = glm::dot(q, q);
    if (qq < motionEpsilon) {
        return false;
    }
    glm::vec2 v;
    // Almost no movement means the wall stopped the character head-on, so the velocity is simply
    // reversed at 40%.
    if (glm::dot(p, p) < 0.0001f) {
        v = -bounceRestitution * q;
    } else {
        const glm::vec2 n = glm::normalize(p);
        const glm::vec2 r = glm::dot(q, n) * n;
        // The ratio is the squared cosine between the velocity and the actual move. At 0.75 or
        // more the angle is 30 degrees or less, a graze, and no bounce is used up.
        if (glm::dot(r, r) / qq >= 0.75f) {
            return false;
        }
        // Mirrors the velocity about the line of sliding. A velocity of (10, -2) that slid
        // straight down has r = (0, -2) and gives (-4, -0.8).
        v = bounceRestitution * (2.0f * r - q);
    }
    vx = v.x;
    vy = v.y;
    --bouncesLeft;

    // The bound effect sits on the box's edge against the wall, turned to face away from it.
    vx::SharedPtr<vx::game::EffectPlayback> bound = createEffect(CommonEffect::boundEffect, x, y, depth);
    // The part along the wall cancels out, leaving a vector pointing away from it. In the same
    // example d is (-8, 0), which puts the effect half a width to the right.
    const glm::vec2 d = v - bounceRestitution * q;
    const float dd = glm::dot(d, d);
    if (dd >= motionEpsilon) {
        const glm::vec2 offset = -d * (width / 2.0f * std::abs(d.x) + height / 2.0f * std::abs(d.y)) / dd;
        bound->addLocation(offset.x, offset.y, 0.0f);
    }
    setEffectRotation(bound, 0.0f, 0.0f, 1.0f, std::atan2(-d.x, d.y));
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, bound));

    // Replaced only after the effect has used the mirrored velocity: upward motion becomes a fixed
    // 12, anything else 0.
    vy = vy > 0.0f ? 12.0f : 0.0f;
    vx = std::clamp(vx, -5.0f, 5.0f);
    physicsOffFrames = std::max(physicsOffFrames, 12);
    // Keeps the combo from running out right after the bounce.
    comboTimer = std::max(comboTimer, 20);
    mayBounce = false;
    showHitEffect(CommonEffect::smashHit);
    scene->shakeScreen(33.0f, 8);
    playSE(CommonSE::hit63, 0.6f);
    return true;
}

void FightingCharacter::endStun() {
    if (reactionType == stagger && floorNormalY > groundNormalY && hp > 0) {
        // The push follows a downhill slope; knockY is not used.
        vx = knockX;
        // A negative rise means the ground drops on that side. With knockX = -4 and riseLeft =
        // -0.5, vy is -2.001: the slope's drop plus a slight downward push. Uphill or level, vy is
        // 0.
        if (knockX < 0.0f && riseLeft < 0.0f) {
            vy = -(riseLeft * knockX) - 0.001f;
        } else if (knockX > 0.0f && riseRight < 0.0f) {
            vy = riseRight * knockX - 0.001f;
        } else {
            vy = 0.0f;
        }
    } else {
        vx = knockX;
        vy = knockY;
        // launchWithBounce also becomes launch here; its bounce lives on in bouncesLeft.
        reactionType = launch;
    }
}

void FightingCharacter::countCombo() {
    --comboTimer;
    // A stagger recovers as soon as the count ends, whereas a launch stays at 0 until land() or
    // the end of the knockdown releases it.
    if (reactionType == stagger && comboTimer == 0 && downFrames == 0) {
        comboTimer = -1;
    }
    // Pushed to the right, the character faces left, toward the attacker.
    if (vx != 0.0f) {
        facingLeft = vx > 0.0f;
    }
}

void FightingCharacter::land() {
    // Rising or touching a steep floor restarts the count, so the 12 landed frames have to be
    // consecutive.
    if (floorNormalY <= groundNormalY || vy > 0.01f) {
        stopOnFloor = true;
        groundFrames = 0;
        return;
    }
    ++groundFrames;
    stopAtLedge = true;
    if (groundFrames < landedFrames) {
        return;
    }
    if (!knockDownOnLanding && hp > 0) {
        endComboIfIdle();
        return;
    }
    downFrames = knockDownFrames;
    // Invulnerability outlasts the 40 down frames. A defeated character gets it only for the first
    // knockdown, because defeatedDown is set just below and stays set while hp is 0 or less.
    if (!defeatedDown) {
        invulnerableFrames = knockDownInvulnerableFrames;
    }
    comboTimer = 0;
    if (hp <= 0) {
        defeatedDown = true;
    }
}

void FightingCharacter::applyDamage(std::int32_t damage) {
    hp -= damage;
    comboDamage += damage;
    comboHits += 1;
}

void FightingCharacter::receiveAttack(const AttackRect& attack) {
    if (attack.power < 0 || invulnerableFrames > 0) {
        return;
    }
    // Armour is spent first, so the hit that breaks it already gets the combo rate and causes a
    // reaction.
    absorbArmour(attack.armourDamage);
    if (attack.power > 0) {
        const std::int64_t rate =
            armour + extraArmour > 0 ? attack.rateFloor : std::max(comboRate, attack.rateFloor);
        // Adding 50 rounds to the nearest whole number: power 15 at rate 90 gives 1400 / 100 = 14.
        // A hit with positive power costs at least 1, and the 64-bit product avoids overflow
        // before the cap.
        const std::int64_t damage = std::max<std::int64_t>((attack.power * rate + 50) / 100, 1);
        applyDamage(static_cast<std::int32_t>(std::min<std::int64_t>(damage, INT32_MAX)));
        if (armour + extraArmour > 0 && hp > 0) {
            showHitEffect(CommonEffect::hitArmor);
            playSE(CommonSE::hit60, 1.0f);
        }
    }
    if (armour + extraArmour <= 0 || hp <= 0) {
        // Lowered after the damage, so the drop counts from the next hit on. Defeat brings a
        // reaction even through remaining armour.
        comboRate = std::max(comboRate - attack.rateDrop, 0);
        setHitReaction(attack.reactionType, attack.stunFrames, attack.comboFrames, attack.knockX,
                       attack.knockY);
    }
}

void FightingCharacter::setHitReaction(std::uint8_t type, std::int32_t stun, std::int32_t combo, float kx,
                                       float ky) {
    // The character stands still during the stun; endStun() applies the stored knock.
    vx = 0.0f;
    vy = 0.0f;
    knockX = kx;
    knockY = ky;
    if (type == launchWithBounce) {
        bouncesLeft = 1;
    } else {
        bouncesLeft = 0;
        // Reads the old reactionType and comboTimer, so it must come before they are overwritten.
        // A stagger against someone launched, off standing ground or defeated becomes a launch.
        const bool launched = reactionType == launch && comboTimer >= 0;
        if (type == stagger && (launched || floorNormalY <= groundNormalY || hp <= 0)) {
            type = launch;
        }
    }
    reactionType = type;
    stunFrames = stun;
    comboTimer = combo;
    hitThisFrame = true;
    groundFrames = 0;
    downFrames = 0;
}

void FightingCharacter::absorbArmour(std::int32_t amount) {
    if (armour >= unbreakableArmour) {
        return;
    }
    std::int32_t left = amount;
    if (extraArmour > 0) {
        // Extra armour takes the hit first: with 3 extra and 5 normal, an amount of 4 leaves 0 and
        // 4.
        left = std::max(amount - extraArmour, 0);
        extraArmour = std::max(extraArmour - amount, 0);
    }
    armour = std::max(armour - left, 0);
}

void FightingCharacter::regenerateArmour() {
    if (hp <= 0) {
        // The first point returns at 80 frames out of a combo, then one every 20 frames.
        armour = 0;
    } else if (framesOutOfCombo > 60 && framesOutOfCombo % 20 == 0 && armour < armourMax) {
        armour = std::min(armour + 1, armourMax);
    }
}

void FightingCharacter::endComboIfIdle() {
    if (comboTimer == 0 && downFrames == 0) {
        comboTimer = -1;
    }
}

void FightingCharacter::drawSpriteShaking(vx::game::Graphics3D& graphics,
                                          const vx::SharedPtr<vx::game::Image>& image, bool flip, float dx,
                                          float dy) const {
    glm::vec2 at(x, y);
    const std::int32_t phase = stunFrames % 4;
    const glm::vec2 knock(knockX, knockY);
    // The sprite is shifted for two of every four stun frames, by the fourth root of the knock's
    // length: 16 moves it by 2. A zero knock is skipped because it has no direction to divide out.
    if ((phase == 2 || phase == 3) && (knock.x != 0.0f || knock.y != 0.0f)) {
        const float length = glm::length(knock);
        at += knock / length * std::pow(length, 0.25f);
    }
    drawSpriteQuad(graphics, image, at.x + dx, at.y + dy, depth, flip);
}

void FightingCharacter::reviveFromDown() {
    hp = maxHp < 1 ? maxHp : 1;
    invulnerableFrames = 0;
    comboHits = 0;
    comboRate = 100;
    // With -1 the next step also clears comboDamage and groundFrames, and an old launch no longer
    // reaches land().
    comboTimer = -1;
    stunFrames = 0;
    downFrames = 0;
}

void FightingCharacter::showHitEffect(std::int32_t effect) const {
    scene->addObject(vx::makeShared<EffectObject>(*scene, layer, createEffect(effect, x, y, depth)));
}

} // namespace tesk
