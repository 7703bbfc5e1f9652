/*
 * Keeps the heroine from drifting sideways while she falls: update() renews the zero speed and the
 * floor stop each frame, and registerRects() ends the action once she stands, adding no hurtbox.
 */
#include "game/player/PlayerEventFall.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/GameScene.h"

namespace tesk {

PlayerEventFall::PlayerEventFall(PlayerCharacter& owner) : PlayerSkill(owner) {
    owner.vx = -0.0f;
}

void PlayerEventFall::update() {
    owner->vx = -0.0f;
    owner->stopOnFloor = true;
}

void PlayerEventFall::registerRects() {
    if (owner->onGround()) {
        owner->clearAction();
    }
}

void PlayerEventFall::draw(vx::game::Graphics3D& graphics) {
    drawHeroineCell(graphics, *owner, 7, owner->scene->playFrames % 12 < 6 ? 512 : 640, 384);
}

} // namespace tesk
