/*
 * Keeps the heroine crouched until Down is released, the ground is lost or another command takes
 * over. Release and commands are handled in update, loss of ground in registerRects, which also
 * refits the one hurt rectangle made at construction. The crouch counter and flag belong to the
 * owner, so they outlast this action.
 */
#include "game/player/PlayerSquart.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk {

PlayerSquart::PlayerSquart(PlayerCharacter& owner) : PlayerSkill(owner) {
    rect = makeHurtRect(owner);
}

void PlayerSquart::update() {
    PlayerCharacter& h = *owner;
    h.regenerateSp(80);
    ++frame;
    if (!h.isHeld(HoldKey::down)) {
        h.crouchFrames = 0;
        h.clearAction();
        return;
    }
    // Swap, arts and the EX art end the crouch only when their conditions hold; otherwise the
    // press leaves her down. Jump on a passable layer must be caught here, before it counts as the
    // evade below.
    const bool layerMove = h.isPressed(HoldKey::jump) && (h.layerPassMask & 3) != 0;
    const bool swap = h.isPressed(HoldKey::swap) && h.canSwap();
    const bool arts = h.isPressed(HoldKey::arts) && !h.chainContains(h.selectArtsSlot()) && h.gauge > 0;
    const bool exArts = h.isPressed(HoldKey::exArts) && h.scene->exGauge > 99999;
    if (layerMove || swap || arts || exArts) {
        h.clearAction();
        return;
    }
    if (h.isHeld(HoldKey::left) != h.isHeld(HoldKey::right)) {
        h.facingLeft = h.isHeld(HoldKey::left);
    }
    if (h.isPressed(HoldKey::jump)) {
        h.crouchFrames = 0;
        h.setAction(h.makeGroundEvade(), -1);
    }
    ++h.crouchFrames;
    h.crouching = true;
}

void PlayerSquart::registerRects() {
    PlayerCharacter& h = *owner;
    if (!h.onGround()) {
        h.crouchFrames = 0;
        h.clearAction();
        return;
    }
    rect->setRect(lowerBody(h));
    h.addDefenceRectUnlessInvulnerable(rect);
}

void PlayerSquart::draw(vx::game::Graphics3D& graphics) {
    drawHeroineCell(graphics, *owner, 7, (frame % 24) / 6 * 128, 256);
}

} // namespace tesk
