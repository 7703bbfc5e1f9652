/*
 * Revives the partner while the swap key stays held. The update method counts frames and feeds the
 * partner's own revivalProgress until reviveThreshold is met, then calls revive. The registerRects
 * method offers a low hurt rectangle and stops the help when she leaves the ground or the partner
 * is too far off. Both can end the skill through clearAction.
 */
#include "game/player/PlayerHelp.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk {

namespace {
constexpr std::int32_t progressFrom = 10;
constexpr float helpRangeSquared = 12100.0f; // 110 px
} // namespace

PlayerHelp::PlayerHelp(PlayerCharacter& owner) : PlayerSkill(owner) {
    rect = makeHurtRect(owner);
}

void PlayerHelp::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    if (!h.isHeld(HoldKey::swap)) {
        h.clearAction();
        return;
    }
    if (frame % 3 == 0) {
        if (frame % 2 == 0) {
            playSE(PlayerSE::helping, 0.8f);
        }
        h.addEffectObject(PlayerEffect::resurrectionSpark);
    }
    if (frame < progressFrom) {
        return;
    }
    PlayerCharacter& partner = *h.scene->getPartner();
    if (partner.isBound()) {
        h.clearAction();
        return;
    }
    // Integer division makes the gain grow in steps: 1 a frame in frames 10 to 19, 2 in frames 20
    // to 29. PlayerCharacter::updateInactive takes 1 back per call, so progress fades once the
    // help stops.
    partner.revivalProgress += frame / 10;
    if (partner.revivalProgress >= reviveThreshold(partner.hp)) {
        partner.revive();
        h.addEffectObject(PlayerEffect::resurrection);
        playSE(PlayerSE::revived, 0.8f);
        h.clearAction();
    }
}

void PlayerHelp::registerRects() {
    PlayerCharacter& h = *owner;
    if (!h.onGround()) {
        h.clearAction();
        return;
    }
    rect->setRect(lowerBody(h));
    h.addDefenceRectUnlessInvulnerable(rect);
    const PlayerCharacter& partner = *h.scene->getPartner();
    const float dx = h.x - partner.x;
    const float dy = h.y - partner.y;
    if (dx * dx + dy * dy > helpRangeSquared) {
        h.clearAction();
    }
}

void PlayerHelp::draw(vx::game::Graphics3D& graphics) {
    if (frame < progressFrom) {
        drawHeroineCell(graphics, *owner, 7, 0, 256);
        return;
    }
    // Four cells of 8 frames each: frame 18 gives x 128, and frame 42 is back at 0.
    drawHeroineCell(graphics, *owner, 7, 128 * (((frame - progressFrom) / 8) % 4), 256);
}

} // namespace tesk
