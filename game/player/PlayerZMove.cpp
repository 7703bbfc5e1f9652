/*
 * Moves the heroine between depths in two phases. For 18 updates she is pinned in place while her
 * depth follows a sine curve; after that the depth is exact and she falls until she touches
 * ground. The visible hop is drawn as an offset and never enters her position. Landing updates the
 * scene's active layer from her own layer, which must already be set, as this action does not
 * change it.
 */
#include "game/player/PlayerZMove.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/scene/GameScene.h"

#include <algorithm>
#include <cmath>

namespace tesk {

namespace {
constexpr std::int32_t easeFrames = 18;

std::int32_t hopCellX(std::int32_t frame) {
    if (frame <= 1) {
        return 0;
    }
    if (frame <= 3) {
        return 128;
    }
    if (frame <= 6) {
        return 256;
    }
    if (frame <= 12) {
        return 384;
    }
    // The cycle starts partway in: frames 13 to 17 show 512, 18 to 23 show 640, then each lasts
    // six frames.
    return frame % 12 < 6 ? 512 : 640;
}
} // namespace

// The held position is taken in the initialiser list, before y is raised by 0.1, so the first
// update puts her back at the original height.
PlayerZMove::PlayerZMove(PlayerCharacter& owner, float targetDepth)
    : PlayerSkill(owner), startDepth(owner.depth), depthChange(targetDepth - owner.depth), heldX(owner.x),
      heldY(owner.y) {
    owner.y += 0.1f;
    owner.setTarget({});
    owner.playSE(PlayerSE::jump, 0.7f);
}

void PlayerZMove::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    h.crouchFrames = 0;
    if (frame <= easeFrames) {
        h.x = heldX;
        h.y = heldY;
        h.vx = 0.0f;
        h.vy = 0.0f;
        // The factor is pi/40, so the curve slows towards its end: frame 9 covers about 65% of the
        // change and frame 18 about 98.8%. The assignment after the phase closes the remaining
        // gap.
        h.depth = startDepth + depthChange * std::sin(static_cast<float>(frame) * 0.07853982f);
        return;
    }
    h.depth = startDepth + depthChange;
    if (h.onGround()) {
        h.scene->activeLayer = h.layer;
        h.scene->layerFrames = 0;
        h.clearAction();
        return;
    }
    // Forces a fall of at least 4 per update, but keeps a faster one.
    h.vy = std::min(h.vy, -4.0f);
}

void PlayerZMove::registerRects() {}

void PlayerZMove::draw(vx::game::Graphics3D& graphics) {
    // A parabola that is 0 at frame 0, 50 at frame 10 and 9.5 at frame 19. It would reach 0 again
    // at frame 20, where the other branch takes over without a jump.
    const float rise = frame < 20 ? 50.0f - static_cast<float>((frame - 10) * (frame - 10)) * 0.5f : 0.0f;
    const auto cell = heroineCell(*owner, 7, hopCellX(frame), 384);
    drawAtOwner(graphics, cell, *owner, 0.0f, rise, owner->depth, owner->facingLeft);
}

} // namespace tesk
