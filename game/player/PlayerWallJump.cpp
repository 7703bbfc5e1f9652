/*
 * Carries the heroine away from a wall for up to 19 updates after a fixed launch. The constructor
 * sets the launch speed, each update adds a steady push in the same direction, and from frame 8
 * inputs can cut the action short. Most follow-ups just clear the action, while the swoop replaces
 * it directly. The rectangle pass can also end it, on landing or when she falls against a wall she
 * is pushing into.
 */
#include "game/player/PlayerWallJump.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerSwoop.h"

#include "engine/core/MakeShared.h"

namespace tesk {

namespace {
constexpr std::int32_t followFrom = 8; // the next move may start from here
constexpr std::int32_t lastFrame = 20;
} // namespace

// The launch happens on construction, so the object should be built at the moment of the kick.
// Voice 5 is priority 10 in both heroines' tables.
PlayerWallJump::PlayerWallJump(PlayerCharacter& owner, bool toRight) : PlayerSkill(owner), toRight(toRight) {
    owner.vx = toRight ? 16.0f : -16.0f;
    owner.vy = 20.0f;
    owner.terrainFriction = false;
    if (!toRight) {
        owner.facingLeft = true;
    }
    owner.playVoice(5, true, 1.0f, 0.0f);
}

void PlayerWallJump::update() {
    PlayerCharacter& h = *owner;
    h.regenerateSp(20);
    ++frame;
    if (frame >= lastFrame) {
        h.clearAction();
        return;
    }
    if (frame >= followFrom) {
        const bool jump = h.isPressed(HoldKey::jump);
        const bool down = h.isHeld(HoldKey::down);
        const bool freshDirection = h.walkDirection != 0 && h.previousWalkDirection == 0;
        // Counts just the wall she is flying towards: after a kick to the right, pushing into the
        // right wall allows another wall jump. This route needs neither a spare jump nor clear
        // air.
        const bool nextWall = toRight ? h.isPushingRightWall() : h.isPushingLeftWall();
        // Down is excluded from the jump case so that Jump with Down falls through to the swoop
        // below. A dash or swap accepted in the same update still wins over the swoop.
        if ((jump && !down && ((h.jumpsUsed < 2 && h.clearlyAirborne()) || nextWall)) ||
            (h.clearlyAirborne() && freshDirection && h.dashesUsed < 1) ||
            (h.isPressed(HoldKey::swap) && h.canSwap())) {
            h.clearAction();
            return;
        }
        if (jump && down) {
            h.setAction(vx::makeShared<PlayerSwoop>(h), -1);
            return;
        }
    }
    // Reached just on updates that do not end the action, so damping and push are not touched once
    // a follow-up has been accepted.
    h.dampingX = 0.02f;
    h.pushX = toRight ? 0.5f : -0.5f;
}

void PlayerWallJump::registerRects() {
    PlayerCharacter& h = *owner;
    // A wall counts when its friction is above 0.8 and the direction towards it is held.
    const bool pushing = (h.leftWallFriction > 0.8f && h.isHeld(HoldKey::left)) ||
                         (h.rightWallFriction > 0.8f && h.isHeld(HoldKey::right));
    // Clearing here returns before the body rectangle is added, so this action registers none on
    // the pass that ends it.
    if (h.onGround() || (h.vy < 0.0f && h.wallSlideFrames <= 9 && pushing)) {
        h.clearAction();
        return;
    }
    h.addBodyRect();
}

void PlayerWallJump::draw(vx::game::Graphics3D& graphics) {
    const auto cell = heroineCell(*owner, 7, frame % 8 < 4 ? 0 : 128, 384);
    // Mirrored by the direction of the kick, not by facingLeft, so the picture matches the flight
    // whichever way she faced before.
    owner->drawSprite(graphics, cell, !toRight);
}

} // namespace tesk
