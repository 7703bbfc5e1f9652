// Walking and air control, the wall and jump tests, SP regeneration, the partner's tick and the
// target marker.
#include "game/player/PlayerCharacter.h"

#include "game/player/PlayerResource.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tesk {

namespace {

// Acceleration of one walking frame at forward speed s on a floor of normal n.
float walkAcceleration(float s, float n, bool walking, float floorFactor, float gravity) {
    const float target = n * (walking ? 12.5f : 5.0f);
    // The shortfall to the target speed. Moving backwards counts as standing still, and going
    // faster than the target gives 0, not a negative value.
    const float d = target - std::min(std::max(s, 0.0f), target);
    // The first part scales with floor grip and gravity, the second does not. With both factors at
    // 1 on flat ground, walking from rest has d = 12.5 and gives 2.9; at or above the target 0.4
    // remains.
    return (0.225f + 0.1125f * d) * floorFactor * gravity + 0.175f + 0.0875f * d;
}

float airAcceleration(float s) {
    // From rest this gives 2.8 and just under speed 4 about 1.2; from 4 on it drops to 0.12. A
    // negative s, moving against the push, raises it further.
    return s < 4.0f ? (4.0f - s) * 0.4f + 1.2f : 0.12f;
}

} // namespace

void PlayerCharacter::updateWalk() {
    const bool left = isHeld(HoldKey::left);
    const bool right = isHeld(HoldKey::right);
    if (left != right) {
        pushX = left ? -0.5f : 0.5f;
        facingLeft = left;
        const float s = getLocalVelocity().x;
        const float n = floorNormalY;
        float a = 0.0f;
        // Without a floor normal above 0.5 she is steered as if in the air, even on a steep
        // surface.
        if (n > 0.5f) {
            a = walkAcceleration(s, n, walkDirection != 0, floorFriction, gravity);
        } else {
            dampingX = 0.02f;
            a = airAcceleration(s);
        }
        vx += facingLeft ? -a : a;
        // Downhill toward the walking side pulls her onto the slope.
        const float rise = facingLeft ? riseLeft : riseRight;
        if (onGround() && rise < 0.0f) {
            vy += rise * a;
        }
    }
    // Fires when the timer's size is 10, 30, 50 and so on; its sign tells which side of her the
    // puff appears on.
    if (hitTerrain && std::abs(tapTimer) % 20 == 10) {
        auto dust = createEffect(PlayerEffect::wallHit, x, y, depth);
        const float side = tapTimer < 0 ? -1.0f : 1.0f;
        dust->setRotation(glm::vec3(0.0f, 0.0f, 1.0f), side * std::numbers::pi_v<float> / 2.0f);
        dust->addLocation(side * width * 0.5f, 0.0f, 0.0f);
        scene->addObject(vx::makeShared<EffectObject>(*scene, layer, std::move(dust), facingLeft));
    }
    if (left != right && onGround()) {
        // The two step sounds alternate: with an interval of 15, counter 0 plays step1, 15 plays
        // step2 and 30 plays step1 again.
        const std::int32_t interval = walkDirection != 0 ? 15 : 30;
        if (stepCounter % interval == 0) {
            playSE(stepCounter % (2 * interval) == 0 ? PlayerSE::step1 : PlayerSE::step2, 0.7f);
            auto dust = createEffect(PlayerEffect::dust3, x, y - 65.0f, depth);
            // Runs the effect 15 updates ahead, so the dust appears already under way.
            for (int i = 0; i < 15; ++i) {
                dust->update();
            }
            scene->addObject(vx::makeShared<EffectObject>(*scene, layer, std::move(dust), facingLeft));
        }
        ++stepCounter;
    } else {
        // Starting again from 0 makes the first frame of the next walk sound a step at once.
        stepCounter = 0;
    }
}

bool PlayerCharacter::canDoubleJump() const {
    return jumpsUsed < 2 && clearlyAirborne();
}

bool PlayerCharacter::canWallSlide() const {
    // Only a falling heroine who pushes toward a wall of enough friction can slide, and
    // wallSlideFrames is reset only on the ground.
    return !onGround() && vy < 0.0f && wallSlideFrames < 10 && (isPushingLeftWall() || isPushingRightWall());
}

bool PlayerCharacter::isPushingLeftWall() const {
    return leftWallFriction > 0.8f && isHeld(HoldKey::left);
}

bool PlayerCharacter::isPushingRightWall() const {
    return rightWallFriction > 0.8f && isHeld(HoldKey::right);
}

void PlayerCharacter::holdSpRegen(std::int32_t frames) {
    // Taking the larger value means a short pause cannot cut a longer one.
    spRegenPause = std::max(spRegenPause, frames);
}

void PlayerCharacter::regenerateSp(std::int32_t perSecond) {
    if (spRegenPause != 0) {
        return;
    }
    // The remainder is carried to the next call, so a rate that does not divide evenly over the
    // frames loses nothing.
    const SpRegen next = regeneratedSp(gauge, gaugeMax, gaugeSixtieths, perSecond, exhausted > 0,
                                       keptSpellHeldSp(keptSpellKind));
    gauge = next.sp;
    gaugeSixtieths = next.remainder;
    if (gauge > 0) {
        exhausted = 0;
    }
}

void PlayerCharacter::updateInactive() {
    ++framesSinceSwappedOut;
    updateMaxHp();
    updateMaxSp();
    hurtThisFrame = false;
    if (!isBound()) {
        bindKind = 0;
        boundFrames = 0;
        boundFramesWithoutSp = 0;
    } else {
        const auto current = scene->getPlayer();
        const float dx = current->x - x;
        const float dy = current->y - y;
        const float volume = distanceVolume(std::sqrt(dx * dx + dy * dy));
        // Holders have to count themselves anew between two calls, because the counter is zeroed
        // below. A count still at 0 means nobody holds her any more, and the binding is dropped.
        if (bindHolders == 0) {
            clearBinding();
            playSE(PlayerSE::released, 1.0f);
        } else {
            holdBound(volume, false);
        }
        vx = 0.0f;
        bindHolders = 0;
    }
    // The pause is tested before it is lowered, so a pause of 30 blocks regeneration for 30 calls.
    if (spRegenPause < 1) {
        if (hp > 0) {
            regenerateSp(80);
        }
    } else {
        --spRegenPause;
    }
    // After 120 calls off the field she gains 1 HP on every third play frame, but not when she is
    // down.
    if (framesSinceSwappedOut > 120 && scene->playFrames % 3 == 0 && hp > 0) {
        hp = std::min(hp + 1, maxHp);
    }
    if (revivalProgress > 0) {
        // This steady loss works against PlayerHelp::update, whose gain of 1 a frame at first does
        // little more than balance it.
        --revivalProgress;
    }
}

void PlayerCharacter::updateTargetMarker() {
    static constexpr float farAway = -10000000.0f;
    if (!targetMarker) {
        targetMarker = createEffect(PlayerEffect::target, 0.0f, 0.0f, farAway);
    }
    if (target) {
        targetMarker->setLocation(target->x, target->y, target->depth);
    } else {
        // Without a target the marker is parked far away in depth instead of being destroyed, so
        // one effect serves for good.
        targetMarker->setLocation(0.0f, 0.0f, farAway);
    }
    targetMarker->update();
}

} // namespace tesk
