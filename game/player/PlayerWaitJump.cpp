/*
 * Runs the held part of a jump, up to 14 updates in which the rise goes on while Jump stays down.
 * Each update first looks for reasons to stop, then adjusts vertical speed, gravity and facing,
 * and finally lets her walk in the air. Ending means clearing the action; a dash or swap that
 * caused it is not started here.
 */
#include "game/player/PlayerWaitJump.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"

namespace tesk {

namespace {
constexpr std::int32_t lastRiseFrame = 15;
constexpr std::int32_t floatFrom = 6; // lighter gravity from here on
} // namespace

void PlayerWaitJump::update() {
    PlayerCharacter& h = *owner;
    h.regenerateSp(20);
    ++frame;
    // Letting go of Jump, or reaching frame 15, sets the upward speed to 6 whatever it was, so a
    // short tap gives a lower jump than a long hold. The other exits below leave the speed as it
    // is.
    if (!h.isHeld(HoldKey::jump) || frame >= lastRiseFrame) {
        h.vy = 6.0f;
        h.clearAction();
        return;
    }
    // True just on the update where the direction goes from none to some. A direction held since
    // before the jump does not count, so it cannot trigger a dash by itself.
    const bool freshDirection = h.walkDirection != 0 && h.previousWalkDirection == 0;
    if ((h.clearlyAirborne() && freshDirection && h.dashesUsed < 1) ||
        (h.isPressed(HoldKey::swap) && h.canSwap())) {
        h.clearAction();
        return;
    }
    // The added 3 is a single push at frame 6, while the gravity scaling below applies on each
    // update from 6 to 14.
    if (frame == floatFrom) {
        h.vy += 3.0f;
    }
    if (frame >= floatFrom) {
        h.gravity *= 0.4f;
    }
    // The two differ when exactly one direction is held. With both or neither held she keeps her
    // facing.
    if (h.isHeld(HoldKey::left) != h.isHeld(HoldKey::right)) {
        h.facingLeft = h.isHeld(HoldKey::left);
    }
    // A negative vy means she is already falling, so the rising action has nothing left to do.
    if ((h.isPressed(HoldKey::arts) && h.gauge > 0) || h.vy < 0.0f) {
        h.clearAction();
        return;
    }
    h.updateWalk();
}

void PlayerWaitJump::registerRects() {
    owner->addBodyRect();
}

void PlayerWaitJump::draw(vx::game::Graphics3D& graphics) {
    drawHeroineCell(graphics, *owner, 7, frame % 8 < 4 ? 0 : 128, 384);
}

} // namespace tesk
