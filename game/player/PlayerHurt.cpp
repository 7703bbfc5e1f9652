// The heroine's side of the hit pass: her body rectangle, hits and grabs, damage, the services a
// binding enemy calls, and the combo target her own hits offer.
#include "game/player/PlayerCharacter.h"

#include "game/front/GameConfig.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSkill.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DamageEffect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include "engine/core/MakeShared.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace tesk {

namespace {

constexpr std::uint32_t hpDamageColour = 0xFFFFFFFF;
constexpr std::uint32_t spDrainColour = 0xFFFF8080; // pink
constexpr std::int32_t bodyRectComboLimit = 30;

} // namespace

void PlayerCharacter::registerRects() {
    // Landing gives back what canDoubleJump and canWallSlide count against their limits.
    if (onGround()) {
        jumpsUsed = 0;
        wallSlideFrames = 0;
    }
    if (action) {
        // The local copy keeps the skill alive when its own registerRects calls clearAction.
        const vx::SharedPtr<PlayerSkill> running = action;
        running->registerRects();
        // A skill that ended itself in that call falls through, so the checks below still run in
        // the same frame.
        if (action) {
            return;
        }
    }
    const WorldRect hurt = LocalRect{this, -48.0f, -53.333333f, 96.0f, 106.666667f}.toWorld();
    // From the 30th combo hit on, this block offers no rectangle, which caps a combo. Without HP
    // she stays hittable here only while comboTimer is above zero.
    if (hp > -1000 && comboHits < bodyRectComboLimit && (hp > 0 || comboTimer > 0) && !thrownFromBind) {
        if (isBound()) {
            bodyRect->setRect(hurt);
            // A bound heroine is registered through a separate call that skips the invulnerability
            // test.
            scene->hitManager().addBoundDefenceRect(bodyRect);
        } else if (comboed()) {
            bodyRect->setRect(hurt);
            addDefenceRectUnlessInvulnerable(bodyRect);
        } else {
            addBodyRect();
        }
    }
    // In watch mode a heroine without HP can still be hit once her partner has none either,
    // whatever the combo count. While downFrames runs, the rectangle is wider and spans -106.67 to
    // 0 in local y instead of being centred.
    if (GameConfig::instance().watchMode && hp <= 0 && !isBound() && scene->getPartner()->hp <= 0) {
        bodyRect->setRect(
            downFrames > 0 ? LocalRect{this, -64.0f, -106.666667f, 128.0f, 106.666667f}.toWorld() : hurt);
        addDefenceRectUnlessInvulnerable(bodyRect);
    }
}

void PlayerCharacter::addBodyRect() {
    bodyRect->setRect({x - 32.0f, y - 80.0f, 64.0f, 160.0f});
    addDefenceRectUnlessInvulnerable(bodyRect);
}

void PlayerCharacter::addDefenceRectUnlessInvulnerable(const vx::SharedPtr<DefenceRect>& rect) {
    if (invulnerableFrames <= 0) {
        addDefenceRect(rect);
    }
}

// Rectangles from makeHurtRect deliver their hits here. A grab goes to takeGrab and anything else
// to receiveAttack; the face, the running action and the voice then follow from the state those
// calls left behind.
void PlayerCharacter::onAttacked(const AttackRect& attack) {
    if (attack.power < 0) {
        return;
    }
    // Whether this hit set a reaction; the frame's flag keeps an earlier hit's.
    const bool earlierReaction = hitThisFrame;
    // Cleared so that the test after the hit sees this attack alone. If an earlier hit set a
    // reaction and this one does not, the face is not rolled again, yet the flag ends up true.
    hitThisFrame = false;
    if (attack.reactionType == bind) {
        takeGrab(*this, *bodyRect);
        bouncesLeft = 0;
    } else {
        receiveAttack(attack);
    }
    if (hitThisFrame) {
        hurtFaceVariant = scene->randomInt(0, 2);
    }
    hitThisFrame = hitThisFrame || earlierReaction;
    if (comboed()) {
        clearAction();
        physicsOffFrames = 0;
        if (attack.reactionType != bind) {
            // Heavy is judged on the HP left after the hit: with a maximum of 1000, 300 or less
            // counts.
            const bool heavy = attack.reactionType == launchWithBounce ||
                               static_cast<float>(hp) / static_cast<float>(maxHp) <= 0.3f;
            playRandomVoice(heavy ? 14 : (reactionType == launch ? 11 : 8));
        }
    }
    if (heroineTraceEnabled()) {
        std::cerr << "player hp " << hp << '\n';
    }
}

// The modified damage, not the incoming one, feeds HP, the combo total, the number shown and the
// EX gauge. Each point adds 100 to the gauge up to its maximum, so 25 damage adds 2500. HP is not
// clamped and may fall below zero.
void PlayerCharacter::applyDamage(std::int32_t damage) {
    const std::int32_t taken = modifyTakenDamage(damage);
    hp -= taken;
    comboDamage += taken;
    ++comboHits;
    scene->addOverlayObject(vx::makeShared<DamageEffect>(*scene, taken, x, y, depth, hpDamageColour, layer));
    scene->exGauge = std::min(scene->exGauge + taken * 100, scene->exGaugeMax);
}

void PlayerCharacter::drainSp(std::int32_t amount) {
    // The cap matters for a negative amount, which refills SP; there is no lower limit here, so a
    // drain can leave the gauge below zero.
    gauge = std::min(gauge - amount, gaugeMax);
    scene->addOverlayObject(vx::makeShared<DamageEffect>(*scene, amount, x, y, depth, spDrainColour, layer));
    hurtFaceVariant = scene->randomInt(0, 2);
    hurtThisFrame = true;
}

// Unlike applyDamage this takes the amount as given, without modifyTakenDamage, and sets the hurt
// face and flag itself because it does not pass through onAttacked.
void PlayerCharacter::applyBindDamage(std::int32_t amount) {
    hp -= amount;
    comboDamage += amount;
    ++comboHits;
    scene->addOverlayObject(vx::makeShared<DamageEffect>(*scene, amount, x, y, depth, hpDamageColour, layer));
    scene->exGauge = std::min(scene->exGauge + amount * 100, scene->exGaugeMax);
    hurtFaceVariant = scene->randomInt(0, 2);
    hurtThisFrame = true;
}

void PlayerCharacter::breakSp() {
    stopKeptSpellEffect();
    keptSpellKind = noKeptSpell;
    addEffectObject(PlayerEffect::spBreak, x, y - 40.0f, depth);
    addEffectObject(PlayerEffect::spBreakFlash);
    playRandomVoice(23);
    // A shake with 20 or more frames left is kept rather than cut short.
    if (scene->shake.frames < 20) {
        scene->shake = ScreenShake{20, 20.0f, 0.0f, 20.0f, 0.0f};
    }
    scene->startFlash(vx::game::Color(0xFFDFBFBF), 30, true);
    playSE(PlayerSE::spBreak, 1.0f);
}

bool PlayerCharacter::canSwap() const {
    // A comboTimer of exactly 0 still blocks the swap; it has to be negative.
    return scene->getPartner()->hp > 0 && comboTimer < 0;
}

void PlayerCharacter::setBindingEnemy(const vx::SharedPtr<FightingCharacter>& binder, std::int32_t kind) {
    bindingEnemy = binder;
    bindKind = kind;
    escapeFactor = 1000;
}

void PlayerCharacter::clearBinding() {
    bindingEnemy.reset();
    bindKind = 0;
    escapeFactor = 0;
    boundFrames = 0;
    boundFramesWithoutSp = 0;
    struggleProgress = 0;
}

void PlayerCharacter::offerTarget(const vx::SharedPtr<Character>& candidate) {
    if (!candidate) {
        return;
    }
    if (target && target->alive) {
        // The margin of 100 keeps the target from flickering between two near ones: with the
        // current target at 300, a candidate must be closer than 200. A dead or absent target is
        // replaced at once.
        if (localDistance(*this, *target) - 100.0f > localDistance(*this, *candidate)) {
            target = candidate;
        }
        return;
    }
    target = candidate;
}

void PlayerCharacter::revive() {
    reviveFromDown();
    // Without this reset the next help would start from the old progress.
    revivalProgress = 0;
}

} // namespace tesk
