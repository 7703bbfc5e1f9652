/*
 * Carries out a diving attack that ends on the floor or on striking an enemy. One attack rectangle
 * is built at the start; registerRects moves it along with the heroine and hands it over on each
 * airborne frame, and its callback leads to onHit, which does the bounce. Steering is limited to
 * turning her, as update changes the facing but not the sideways speed.
 */
#include "game/player/PlayerSwoop.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSquart.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

namespace tesk {

namespace {
constexpr std::int32_t basePower = 10;
constexpr float bounceSpeed = 18.0f;
} // namespace

PlayerSwoop::PlayerSwoop(PlayerCharacter& owner) : PlayerSkill(owner) {
    owner.vx = -0.0f;
    // A rise or slow fall becomes a fall of 5 at once, while a faster fall keeps its speed.
    if (owner.vy > -5.0f) {
        owner.vy = -5.0f;
    }
    const AttackSpec spec{1, attackPower(owner, basePower), 0, 1, 100, 0, 0, 10, 0.0f, -1.0f};
    // The callback captures a bare this, so the action must stay alive for as long as the
    // rectangle can still report a hit.
    attack = vx::makeShared<AttackRect>(std::uint8_t{0}, WorldRect{}, spec, *owner.scene,
                                        [this](const DefenceRect& defence) { onHit(defence); });
    owner.addEffectObject(PlayerEffect::jump, owner.x, owner.y - 40.0f, owner.depth);
    owner.playSE(PlayerSE::jump2, 0.7f);
}

void PlayerSwoop::update() {
    PlayerCharacter& h = *owner;
    ++frame;
    h.regenerateSp(20);
    if (h.isHeld(HoldKey::left) != h.isHeld(HoldKey::right)) {
        h.facingLeft = h.isHeld(HoldKey::left);
    }
    // This multiplies the current value, so it stays at double only if gravity is set afresh
    // before each update.
    h.gravity *= 2.0f;
    // The trail's pose number packs the cell as 0 or 2 and the facing as 1, so frame 7 facing left
    // gives 3.
    trail.push({(frame % 12 < 6 ? 0 : 2) + (h.facingLeft ? 1 : 0), h.x, h.y});
    h.stopOnFloor = true;
}

void PlayerSwoop::registerRects() {
    PlayerCharacter& h = *owner;
    // Landing is tested before the attack is handed over, so the dive adds no attack on the
    // landing frame.
    if (h.onGround()) {
        if (h.isHeld(HoldKey::down)) {
            h.setAction(vx::makeShared<PlayerSquart>(h), -1);
        } else {
            h.clearAction();
        }
        return;
    }
    h.addBodyRect();
    attack->setRect({h.x - 21.0f, h.y - 79.0f, 42.0f, 53.0f});
    h.addAttackRect(attack);
}

void PlayerSwoop::onHit(const DefenceRect& defence) {
    // Other kinds of rectangle are ignored and the dive goes on through them.
    if (defence.kind != RectKind::enemy) {
        return;
    }
    PlayerCharacter& h = *owner;
    GameScene& scene = *h.scene;
    const float cx = attack->x + attack->w * 0.5f;
    const float cy = attack->y + attack->h * 0.5f;
    scene.addObject(vx::makeShared<EffectObject>(
        scene, h.layer, scene.createEffect(CommonEffect::hitNormal, cx, cy, h.depth), h.facingLeft));
    scene.playSE(CommonSE::hitP04, 0.9f);
    h.physicsOffFrames = 2;
    scene.shakeScreen(20.0f, 4);
    attack->active = false;
    h.vx = -0.0f;
    h.vy = bounceSpeed;
    h.jumpsUsed = 1;
    // The hit pass still holds the rectangle; this action stays alive in the retired list.
    h.clearAction();
}

void PlayerSwoop::draw(vx::game::Graphics3D& graphics) {
    const PlayerCharacter& h = *owner;
    const auto sheet = h.getHeroineImage(7);
    trail.draw(graphics, sheet, 512, 640, 384, h.depth);
    drawHeroineCell(graphics, h, 7, frame % 12 < 6 ? 512 : 640, 384);
}

} // namespace tesk
