// Installing actions, the chain list and chain cancel, and the two swap entries.
#include "game/player/PlayerCharacter.h"

#include "game/player/ArtAction.h"

#include "game/player/PlayerResource.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerSwap.h"
#include "game/scene/GameScene.h"
#include "game/scene/SpriteDrawing.h"

#include "engine/core/MakeShared.h"
#include "engine/game/EffectPlayback.h"

#include <algorithm>

namespace tesk {

// Actions call this from inside their own update, so the old action is moved to retiredActions and
// is not destroyed while its code still runs. A slot of 0 or more joins the chain list; -1
// installs the action without using up a slot.
void PlayerCharacter::setAction(const vx::SharedPtr<PlayerSkill>& next, std::int32_t slot) {
    if (action) {
        retiredActions.push_back(std::move(action));
    }
    action = next;
    if (slot >= 0) {
        chain.push_back(slot);
    }
    lastSlot = slot;
}

// The chain list is left alone, so slots already used stay used after a cancel.
void PlayerCharacter::clearAction() {
    setAction({}, -1);
}

bool PlayerCharacter::chainContains(std::int32_t slot) const {
    return std::find(chain.begin(), chain.end(), slot) != chain.end();
}

// The outgoing character is stripped of her action, retired actions and chain before her state is
// taken over. Clearing retiredActions drops the references setAction had kept, so this belongs
// outside the update of any of those actions.
void PlayerCharacter::copyStateFrom(PlayerCharacter& outgoing) {
    outgoing.stopKeptSpellEffect();
    outgoing.clearAction();
    outgoing.retiredActions.clear();
    outgoing.chain.clear();
    x = outgoing.x;
    y = outgoing.y;
    jumpsUsed = 2;
    wallSlideFrames = 0;
    tapTimer = outgoing.tapTimer;
    walkDirection = outgoing.walkDirection;
    previousFloorNormalY = 0.0f;
    target = outgoing.target;
    // When the outgoing character has no marker, the one already held here is kept.
    if (outgoing.targetMarker) {
        targetMarker = std::move(outgoing.targetMarker);
    }
    for (const auto& arrow : outgoing.layerArrows) {
        arrow->setShown(false);
    }
    facingLeft = outgoing.facingLeft;
    crouchFrames = 0;
    depth = outgoing.depth;
    // Her own kept spell shows again, without its sound.
    if (keptSpellKind != noKeptSpell) {
        setKeptSpell(keptSpellKind);
    }
    layer = outgoing.layer;
}

void PlayerCharacter::swapIn(PlayerCharacter& outgoing) {
    copyStateFrom(outgoing);
    setAction(vx::makeShared<PlayerSwap>(*this, outgoing.x, outgoing.y), -1);
}

void PlayerCharacter::chainSwapIn(PlayerCharacter& outgoing,
                                  const vx::SharedPtr<FightingCharacter>& chainTarget) {
    copyStateFrom(outgoing);
    // The attack is made after the copy, when position, facing and layer are already taken over.
    setAction(makeChainSwapAttack(chainTarget), -1);
    holdSpRegen(120);
}

// Tries an art, then the swap, then the EX art, and the first that passes wins. It does not start
// the next action: it clears this one, sets chainCancelFlag and returns true so that the caller
// can leave its update.
bool PlayerSkill::tryChainCancel() {
    PlayerCharacter& heroine = *owner;
    auto succeed = [&heroine](std::int32_t effect) {
        heroine.addEffectObject(effect, 1.2f);
        heroine.clearAction();
        heroine.chainCancelFlag = true;
        return true;
    };
    if (heroine.isPressed(HoldKey::arts)) {
        // With a gauge of 0 no slot is selected and the gauge test below refuses. With enough
        // gauge, a slot already in the chain is refused: after slots 0 and 2, slot 2 fails and
        // slot 1 passes. A refusal falls through to the swap and EX tests.
        const std::int32_t slot = heroine.gauge < 1 ? -1 : heroine.selectArtsSlot();
        if (!heroine.chainContains(slot) && heroine.gauge > 0) {
            return succeed(PlayerEffect::cancel);
        }
    }
    if (chainSwapReady(heroine)) {
        return succeed(PlayerEffect::chainCancel);
    }
    // The gauge is only compared here, not spent.
    if (heroine.isPressed(HoldKey::exArts) && heroine.scene->exGauge >= PlayerCharacter::exArtsCost) {
        return succeed(PlayerEffect::cancel);
    }
    return false;
}

vx::SharedPtr<vx::game::SoundPlayer> PlayerSkill::playSE(std::int32_t se, float volume) const {
    return owner->playSE(se, volume, 0.0f);
}

// Only dx is mirrored by the facing; flip is passed on as given. An owner at x 200 facing left
// with dx 30 draws at 170.
void drawAtOwner(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                 const Character& owner, float dx, float dy, float z, bool flip) {
    drawSpriteQuad(graphics, image, owner.x + (owner.facingLeft ? -dx : dx), owner.y + dy, z, flip);
}

} // namespace tesk
