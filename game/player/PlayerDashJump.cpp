/*
 * Runs a sideways dash as the heroine's current action. The constructor aims her, update() counts
 * frames and calls dash() until the key is let go or the dash runs out, and then the braking flag
 * turns the same frame counter into a countdown to the end. A key that can interrupt the dash
 * clears the action, so the character's own frame code can answer that key. registerRects() can
 * also end the dash against a wall, in which case no hurtbox is added.
 */
#include "game/player/PlayerDashJump.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSwoop.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <cmath>

namespace tesk {

namespace {
constexpr float dashSpeed = 18.0f;
constexpr float steepestSlope = 0.4f; // a steeper rise is taken flat
} // namespace

PlayerDashJump::PlayerDashJump(PlayerCharacter& owner, bool toLeft)
    : PlayerSkill(owner), toLeft(toLeft), wasOnGround(owner.onGround()) {
    if (toLeft) {
        owner.facingLeft = true;
    }
    owner.vx = toLeft ? -16.0f : 16.0f;
    owner.dampingX = 0.0f;
    owner.dampingY = 0.0f;
    owner.vy = 0.0f;
    owner.gravity = 0.0f;
    owner.playSE(PlayerSE::swing24c, 0.7f);
    owner.playVoice(4, true, 1.0f, 0.0f);
    rect = makeHurtRect(owner);
}

bool PlayerDashJump::interrupted() const {
    const PlayerCharacter& h = *owner;
    if (h.isPressed(HoldKey::attack)) {
        return true;
    }
    if (h.isPressed(HoldKey::arts) && !h.chainContains(h.selectArtsSlot()) && h.gauge > 0) {
        return true;
    }
    if (h.isPressed(HoldKey::exArts) && h.scene->exGauge > 99999) {
        return true;
    }
    // On the ground Jump ends the dash. In the air Jump with Down is left to update(), which turns
    // it into a swoop.
    if (h.isPressed(HoldKey::jump)) {
        if (h.onGround()) {
            return true;
        }
        if (!h.isHeld(HoldKey::down) &&
            ((h.jumpsUsed < 2 && h.clearlyAirborne()) || h.isPushingRightWall() || h.isPushingLeftWall())) {
            return true;
        }
    }
    return h.isPressed(HoldKey::swap) && h.canSwap();
}

void PlayerDashJump::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    h.regenerateSp(15);
    // Clearing or replacing the action has to be followed by a return, since this object is then
    // no longer the current action.
    if (interrupted()) {
        h.clearAction();
        return;
    }
    if (!h.onGround() && h.isPressed(HoldKey::jump) && h.isHeld(HoldKey::down)) {
        h.setAction(vx::makeShared<PlayerSwoop>(h), -1);
        return;
    }
    if (braking) {
        if (h.target) {
            h.facingLeft = h.target->x <= h.x;
        }
        // The count starts at 0 when the key was released, giving ten braking updates, but at 5
        // after a full dash, giving five.
        if (frame == brakeEnd) {
            h.clearAction();
        }
        return;
    }
    if (frame == 1) {
        effect = h.createEffect(PlayerEffect::airDash2, h.x, h.y, h.depth);
        h.scene->addObject(vx::makeShared<EffectObject>(
            *h.scene, h.layer, vx::SharedPtr<vx::game::EffectPlayback>(effect), h.facingLeft));
        h.addEffectObject(PlayerEffect::dash);
    }
    if (frame <= dashFrames) {
        dash();
        if (!h.isHeld(toLeft ? HoldKey::left : HoldKey::right)) {
            frame = 0;
            braking = true;
        }
    } else {
        frame = 5;
        braking = true;
    }
}

// Gravity and dampingX are zeroed on each call because the character restores its defaults every
// frame before the action runs.
void PlayerDashJump::dash() {
    PlayerCharacter& h = *owner;
    h.dampingX = 0.0f;
    h.gravity = 0.0f;
    const float sign = h.facingLeft ? -1.0f : 1.0f;
    const float s = toLeft ? h.riseLeft : h.riseRight;
    if (!h.onGround()) {
        h.vx = sign * dashSpeed;
        // Only the first airborne frame after ground contact gets the 0.2 lift; later ones stay
        // level.
        h.vy = wasOnGround ? 0.2f : 0.0f;
        wasOnGround = false;
    } else if (s > 0.0f && s < steepestSlope) {
        // n shortens the step so that speed along the slope stays near 18. A slope of 0.3 gives n
        // = 0.958, vx = 17.2 and vy = 5.1.
        const float n = 1.0f / std::sqrt(s * s + 1.0f);
        h.vx = sign * dashSpeed * n;
        h.vy = 17.82f * s * n;
        wasOnGround = true;
    } else {
        h.vx = sign * dashSpeed;
        h.vy = 0.0f;
        wasOnGround = true;
    }
}

void PlayerDashJump::registerRects() {
    PlayerCharacter& h = *owner;
    const bool pushing = (h.leftWallFriction > 0.8f && h.isHeld(HoldKey::left)) ||
                         (h.rightWallFriction > 0.8f && h.isHeld(HoldKey::right));
    if (!h.onGround() && h.vy < 0.0f && h.wallSlideFrames < 10 && pushing) {
        h.clearAction();
        return;
    }
    rect->setRect(lowerBody(h));
    h.scene->hitManager().addEvadingDefenceRect(rect);
}

void PlayerDashJump::draw(vx::game::Graphics3D& graphics) {
    if (braking) {
        drawHeroineCell(graphics, *owner, 7, 512, 384);
        return;
    }
    // Each cell lasts four frames in a cycle of 16: frames 4 to 7 give x = 640.
    drawHeroineCell(graphics, *owner, 7, 512 + (frame % 16) / 4 * 128, 256);
}

} // namespace tesk
