/*
 * Supplies the steps timed actions are built from: key tests forwarded to the owner, the hang in
 * the air, cancel windows and the hand-over to the next action. Nothing here advances frame; the
 * derived action's update does so before it calls the timed helpers. Ending, continuing and
 * cancelling all go through the owner's setAction or clearAction, which retire the running action,
 * so its update should return afterwards.
 */
#include "game/player/ArtAction.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk {

bool ArtAction::pressed(HoldKey key) const {
    return owner->isPressed(key);
}

bool ArtAction::held(HoldKey key) const {
    return owner->isHeld(key);
}

float ArtAction::forward(float v) const {
    return owner->facingLeft ? -v : v;
}

void ArtAction::hangInAir(std::int32_t frames, bool keepVx) {
    if (frame <= frames && owner->floorNormalY <= 0.5f) {
        if (!keepVx) {
            owner->vx = 0.0f;
        }
        owner->vy = 1.0f;
    }
}

// The test order matters: tryChainCancel clears the action when it succeeds, so it must run only
// once the window is open. With first = 10, frame 9 returns false without looking at the keys.
bool ArtAction::cancelFrom(std::int32_t first, bool condition) {
    return frame >= first && condition && tryChainCancel();
}

void ArtAction::endArt(ArtEnd rule) {
    if (rule == ArtEnd::groundOrFall && !owner->onGround()) {
        owner->setAction(vx::makeShared<PlayerFreeFall>(*owner), -1);
        return;
    }
    owner->clearAction();
}

void ArtAction::continueWith(const vx::SharedPtr<PlayerSkill>& next) {
    owner->setAction(next, -1);
}

void ArtAction::turnToHeldDirection() {
    // Left is tested first, so it wins when both keys are held.
    if (held(HoldKey::left)) {
        owner->facingLeft = true;
    } else if (held(HoldKey::right)) {
        owner->facingLeft = false;
    }
}

bool chainSwapReady(const PlayerCharacter& heroine) {
    if (!heroine.isPressed(HoldKey::swap) || !heroine.canSwap() || heroine.scene->chainSwapCharges <= 0) {
        return false;
    }
    // The cast is empty for no target and for one that is no FightingCharacter. A comboTimer of 0
    // still counts as in a combo.
    const auto chainTarget = vx::dynamicPointerCast<FightingCharacter>(heroine.target);
    return chainTarget && chainTarget->comboTimer >= 0;
}

} // namespace tesk
