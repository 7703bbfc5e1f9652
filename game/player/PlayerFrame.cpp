// The frame driver of the current heroine: keys, recovery, death, target, bind struggle, then
// either the running action or the neutral state's movement, swaps, jumps and arts.
#include "game/player/PlayerCharacter.h"

#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerDashJump.h"
#include "game/player/PlayerDeadEffect.h"
#include "game/player/PlayerHelp.h"
#include "game/player/PlayerKit.h"
#include "game/player/PlayerResource.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerSquart.h"
#include "game/player/PlayerSwoop.h"
#include "game/player/PlayerWaitJump.h"
#include "game/player/PlayerWallJump.h"
#include "game/player/PlayerZMove.h"
#include "game/player/SwapEffect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/EffectPlayback.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace tesk {

namespace {

// Left squared to save the root, so limits are squared too: 10000 means 100 units and 400000 about
// 632.
float squaredDistance(const Character& a, const Character& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Shared by lockOn() and keepTarget(), so a target is not picked at a distance at which the next
// frame would drop it.
constexpr float lockOnRange = 800.0f;

} // namespace

// The order of steps carries meaning. Physics defaults come before the action so that it can
// override them, and the action comes before swaps and neutral moves so that one ending now frees
// her in the same frame. The early returns skip everything below them, endFrame() included.
void PlayerCharacter::update() {
    beginFrame();
    countHolds();
    setPhysicsDefaults();
    for (auto& strip : animations) {
        strip->advance();
    }
    PlayerCharacter& partner = *scene->getPartner();
    // Passed on to runNeutral(), so the Jump press that saved her does not also start a jump.
    const bool gotUp = recover();
    speakIdle();
    if (handleDown(partner)) {
        return;
    }
    keepTarget();
    lockOn();
    updateTargetMarker();
    followKeptSpell();
    // During hit stop the action gets only updateHitStop(), while struggling, movement and the
    // landing check wait.
    if (physicsOffFrames != 0) {
        if (action) {
            action->updateHitStop();
        }
        return;
    }
    if (isBound()) {
        struggle(partner);
    } else {
        bindKind = 0; // a binder that is gone
        boundFrames = 0;
        boundFramesWithoutSp = 0;
        struggleProgress = 0;
    }
    startMovement();
    trackDirection();
    runAction();
    refillSwapCharges(partner);
    showLayerArrows(partner);
    startLayerMove(partner);
    if (trySwap()) {
        return;
    }
    startHelp(partner);
    warpToPartner(partner);
    runNeutral(gotUp);
    endFrame();
}

void PlayerCharacter::beginFrame() {
    if (heroineTraceEnabled() && scene->playFrames % 60 == 0) {
        std::cerr << "player position (" << x << ", " << y << ")\n";
    }
    if (scene->holdCounters[index(HoldKey::target)] >= 10) {
        scene->lockOnMode = true;
    }
    // Actions retired during the last frame are let go here, when none of them can still be inside
    // its own update.
    retiredActions.clear();
    chainCancelFlag = false;
    hurtThisFrame = false;
    // A chain left over without an action is over, and SP recovery pauses for 60 frames.
    if (!action && !chain.empty()) {
        chain.clear();
        holdSpRegen(60);
    }
    bodyRect->active = true;
    updateMaxHp();
    updateMaxSp();
}

void PlayerCharacter::countHolds() {
    const std::uint16_t mask = scene->keyMask.mask();
    for (std::size_t i = 0; i < holdCounters.size(); ++i) {
        // Bit i of the mask drives counter i, so both have to keep the same key order. The shift
        // binds before the &: mask 6 gives 0, 1, 1 for keys 0, 1 and 2.
        holdCounters[i] = nextHoldCounter(holdCounters[i], (mask >> i & 1u) != 0, physicsOffFrames != 0);
    }
}

// Runs every frame, so an action that wants other values has to set them in each update; once it
// ends, normal gravity and damping return without any cleanup.
void PlayerCharacter::setPhysicsDefaults() {
    dampingX = 0.04f;
    dampingY = 0.01f;
    terrainFriction = true;
    pushX = 0.0f;
    gravity = 0.75f;
}

// A Jump press as a combo runs out puts her back on her feet in the air.
bool PlayerCharacter::recover() {
    // Only the frame in which comboTimer is exactly 0 qualifies, and a heroine who is lying down
    // or out of HP cannot recover.
    if (!isPressed(HoldKey::jump) || comboTimer != 0 || downFrames > 0 || hp <= 0) {
        return false;
    }
    if (downFrames == 0) {
        comboTimer = -1;
    }
    vy = 16.0f;
    // Both counters go past their limits, so recovering does not hand her a fresh double jump or
    // air dash.
    jumpsUsed = 2;
    dashesUsed = 2;
    playSE(PlayerSE::recovery, 0.7f);
    addEffectObject(PlayerEffect::revivalText);
    scene->addObject(vx::makeShared<EffectObject>(
        *scene, layer, GameObject::createEffect(CommonEffect::revival2, x, y, depth), facingLeft));
    holdSpRegen(30);
    return true;
}

void PlayerCharacter::speakIdle() {
    const bool idle = onGround() && walkDirection == 0 && !action && !comboed() &&
                      static_cast<float>(hp) / static_cast<float>(maxHp) <= 0.3f;
    lowHpIdleFrames = idle ? lowHpIdleFrames + 1 : 0;
    if (!comboed() && exhausted > 0) {
        playRandomVoice(26);
    } else if (lowHpIdleFrames % 300 == 30) {
        // Speaks after 30 idle frames and then every 300: at 30, 330, 630. Any break in idling
        // sets the count back to 0.
        playRandomVoice(32);
    }
}

// Takes over once HP is gone, but lets a combo in the air play out first and leaves a bound
// heroine to struggle(). With a living partner a body is left behind and control changes over;
// otherwise she stays down. True ends the frame.
bool PlayerCharacter::handleDown(PlayerCharacter& partner) {
    if (hp > 0 || (downFrames <= 0 && comboed()) || isBound()) {
        return false;
    }
    stopKeptSpellEffect();
    keptSpellKind = noKeptSpell;
    setTarget({});
    if (partner.hp > 0) {
        scene->addDeadEffect(vx::makeShared<PlayerDeadEffect>(*this));
        playRandomVoice(35);
        scene->switchCharacter();
        return true;
    }
    // Renewed every frame while both are down, so she does not get up by herself.
    downFrames = 100;
    return true;
}

void PlayerCharacter::keepTarget() {
    if (target && (!target->alive || target->layer != scene->activeLayer ||
                   localDistance(*this, *target) > lockOnRange)) {
        target.reset();
    }
}

void PlayerCharacter::lockOn() {
    if (!isPressed(HoldKey::target)) {
        return;
    }
    vx::SharedPtr<Character> nearest;
    float best = 0.0f;
    for (const auto& enemy : scene->enemies()) {
        if (!enemy->alive || enemy->layer != scene->activeLayer) {
            continue;
        }
        const float d = localDistance(*this, *enemy);
        // On equal distance the enemy listed first wins.
        if (d <= lockOnRange && (!nearest || d < best)) {
            nearest = enemy;
            best = d;
        }
    }
    // Pressing again lets go of the target if it is still the nearest; otherwise the lock moves to
    // the nearer enemy. With no target and none in range both are null and nothing is heard.
    if (nearest == target) {
        if (target) {
            playSE(PlayerSE::targetCleared, 1.0f);
        }
        target.reset();
    } else {
        playSE(PlayerSE::targetSet, 1.0f);
        target = nearest;
    }
}

// Called before the hit stop check, so the effect stays with her while physics is off.
void PlayerCharacter::followKeptSpell() {
    if (keptSpellEffect) {
        keptSpellEffect->setLocation(x, y, depth);
        keptSpellEffect->update();
    }
}

// Builds progress from key presses against a threshold and either holds her for another frame or
// throws her free. It needs HP, and either SP with more than 30 bound frames or more than 120
// bound frames spent without SP.
void PlayerCharacter::struggle(PlayerCharacter& partner) {
    static constexpr std::array struggleKeys{HoldKey::attack, HoldKey::arts, HoldKey::jump, HoldKey::left,
                                             HoldKey::right,  HoldKey::up,   HoldKey::down};
    const bool mayStruggle = ((gauge > 0 && boundFrames > 30) || boundFramesWithoutSp > 120) && hp > 0;
    const bool pressed =
        std::any_of(struggleKeys.begin(), struggleKeys.end(), [this](HoldKey k) { return isPressed(k); });
    if (mayStruggle && pressed) {
        struggleProgress += struggleGain(boundFrames, boundFramesWithoutSp);
        // Shields progress from decay: the press frame and the three after it lose nothing, and
        // decay sets in on the fourth.
        struggleFrames = 4;
        playSE(PlayerSE::struggle, 1.0f);
        if (scene->shake.frames < 2) {
            scene->shake = ScreenShake{2, 20.0f, 0.0f, 20.0f, 0.0f};
        }
    }
    if (struggleFrames == 0) {
        struggleProgress = decayedStruggle(struggleProgress, boundFrames);
    }
    struggleFrames = std::max(struggleFrames - 1, 0);
    // The threshold grows with the number of holders, so two need twice the progress of one.
    const bool held = bindHolders != 0 && struggleProgress < escapeFactor * bindHolders;
    // At 0 HP she is let go so that handleDown() can take over. If the partner is down too, this
    // works only in the frame after her HP ran out.
    const bool lastStand = hp <= 0 && (partner.hp > 0 || previousHp > 0);
    if (held && !lastStand) {
        holdBound(1.0f, true);
    } else {
        releaseFromBind();
    }
    vx = 0.0f;
    // The count lasts one frame: holders have to add themselves again before the next struggle, or
    // she is released.
    bindHolders = 0;
}

void PlayerCharacter::holdBound(float volume, bool current) {
    // Kept at 2 or more so that the combo cannot run out while she is held, which also keeps
    // recover() from answering Jump.
    comboTimer = std::max(comboTimer, 2);
    ++boundFrames;
    if (gauge <= 0) {
        ++boundFramesWithoutSp;
    }
    if (boundFrames == 1) {
        playRandomVoice(17, volume);
        comboTimer = 60;
        if (current) {
            stopKeptSpellEffect();
        }
    }
    // Every twentieth bound frame brings a leak and a shake. With SP left only a voice follows;
    // without it a flash and a crash are drawn by chance, independently of each other.
    if (boundFrames % 20 != 0) {
        return;
    }
    addEffectObject(PlayerEffect::spLeak);
    scene->shakeScreen(20.0f, 4);
    if (gauge > 0) {
        playRandomVoice(20, volume);
        return;
    }
    playRandomVoice(29, volume);
    if (scene->randomInt(0, 1) == 0) {
        scene->startFlash(vx::game::Color(0xFFFFFFFF), 4, true);
    }
    if (scene->randomInt(0, 1) == 0) {
        playSE(PlayerSE::boundCrash, volume);
    }
}

void PlayerCharacter::releaseFromBind() {
    setHitReaction(launch, 1, 20, facingLeft ? 16.0f : -16.0f, 12.0f);
    // The kind was kept when holdBound() stopped the effect, so setting it again brings the spell
    // back.
    setKeptSpell(keptSpellKind);
    thrownFromBind = true;
    clearBinding();
    playSE(PlayerSE::released, 1.0f);
    if (gauge <= 0) {
        // Escaping with no SP blocks EX arts and shows the tired pose until this runs out.
        exhausted = 300;
    }
}

// Starts a crouch or, in the air, a swoop, and gives back the dash once she is on the ground
// without an action or crouching.
void PlayerCharacter::startMovement() {
    if (!(onGround() && isHeld(HoldKey::down) && std::abs(vx) < 1.0f)) {
        crouchFrames = 0;
    }
    if (onGround() && (!action || crouching)) {
        dashesUsed = 0;
    }
    if (action || comboed()) {
        return;
    }
    if (isHeld(HoldKey::down) && onGround()) {
        setAction(vx::makeShared<PlayerSquart>(*this), -1);
        // Later checks treat a crouching heroine as free although an action runs. runAction()
        // lowers the flag before each update, so the action has to raise it again every frame.
        crouching = true;
        return;
    }
    if (isHeld(HoldKey::down) && isPressed(HoldKey::jump) && !onGround()) {
        setAction(vx::makeShared<PlayerSwoop>(*this), -1);
    }
}

void PlayerCharacter::trackDirection() {
    previousWalkDirection = walkDirection;
    const bool left = isHeld(HoldKey::left);
    const bool right = isHeld(HoldKey::right);
    // The double tap has to be tested before tapTimer is advanced below, since that step already
    // takes in this press. Holding both sides counts as no direction.
    if (!action && dashesUsed < 1 && !comboed() && left != right) {
        const bool dashLeft = left && isPressed(HoldKey::left) && tapWindowOpen(tapTimer, true);
        const bool dashRight = right && isPressed(HoldKey::right) && tapWindowOpen(tapTimer, false);
        if (dashLeft || dashRight) {
            setAction(vx::makeShared<PlayerDashJump>(*this, dashLeft), -1);
            dashesUsed = 1;
        }
    }
    walkDirection = crouching || left == right ? 0 : (left ? 1 : 2);
    tapTimer = nextTapTimer(tapTimer, left, right, isPressed(HoldKey::left), isPressed(HoldKey::right));
    if (spRegenPause > 0) {
        --spRegenPause;
    }
}

void PlayerCharacter::runAction() {
    crouching = false;
    if (action) {
        // The action may retire itself; keep it alive through its own update.
        const vx::SharedPtr<PlayerSkill> running = action;
        running->update();
    }
    // If the action ended without opening a chain cancel, the chain is lost and SP recovery
    // pauses.
    if (!action && !chainCancelFlag && !chain.empty()) {
        chain.clear();
        holdSpRegen(60);
    }
}

// Needs both heroines at full SP and no recovery pause. The comparison with the maximum makes the
// sound play once and not in every full frame.
void PlayerCharacter::refillSwapCharges(const PlayerCharacter& partner) {
    swapChargesRefilled = false;
    if (spRegenPause == 0 && gauge >= gaugeMax && partner.gauge >= partner.gaugeMax &&
        scene->chainSwapCharges != scene->chainSwapChargeMax) {
        scene->chainSwapCharges = scene->chainSwapChargeMax;
        swapChargesRefilled = true;
        scene->playSE(CommonSE::power22, 0.7f);
    }
}

void PlayerCharacter::showArrow(std::int32_t arrow, bool shown, float dy, float dz) {
    const auto& effect = layerArrows[static_cast<std::size_t>(arrow)];
    if (!shown) {
        effect->setShown(false);
        return;
    }
    effect->setLocation(x, y + dy, depth + dz);
    effect->update();
    effect->setShown(true);
}

// Bits 1 and 2 of the mask open the way down, 4 and 8 the way up; 2 and 8 switch to the red arrow.
// Mask 6 shows arrow 3 for down and arrow 0 for up. A downed partner adds the cross, matching the
// refusal in startLayerMove().
void PlayerCharacter::showLayerArrows(const PlayerCharacter& partner) {
    const bool free = (!action || crouching) && !chainCancelFlag && !comboed();
    const bool down = free && (layerPassMask & 3) != 0;
    const bool up = free && (layerPassMask & 0xC) != 0;
    const bool partnerDown = partner.hp <= 0;
    // Arrows: 0 up, 1 down, 2 up red, 3 down red, 4 up cross, 5 down cross.
    showArrow(1, down && (layerPassMask & 2) == 0, 0.0f, -180.0f);
    showArrow(3, down && (layerPassMask & 2) != 0, 0.0f, -180.0f);
    showArrow(5, down && partnerDown, 0.0f, -180.0f);
    showArrow(0, up && (layerPassMask & 8) == 0, 15.0f, -60.0f);
    showArrow(2, up && (layerPassMask & 8) != 0, 15.0f, -60.0f);
    showArrow(4, up && partnerDown, 15.0f, -60.0f);
}

void PlayerCharacter::changeLayer(std::int32_t step) {
    // The layer changes at once; the action receives the new layer's depth less 1 as its goal.
    layer += step;
    setAction(vx::makeShared<PlayerZMove>(*this, scene->getStage()->getLayerDepth(layer) - 1.0f), -1);
}

void PlayerCharacter::startLayerMove(const PlayerCharacter& partner) {
    if (action || chainCancelFlag || comboed() || !isPressed(HoldKey::jump)) {
        return;
    }
    if (isHeld(HoldKey::down)) {
        if (isHeld(HoldKey::left) || isHeld(HoldKey::right)) {
            setAction(makeGroundEvade(), -1);
        } else if ((layerPassMask & 3) != 0 && partner.hp > 0) {
            changeLayer(-1);
        }
    } else if (isHeld(HoldKey::up) && (layerPassMask & 0xC) != 0 && partner.hp > 0) {
        changeLayer(1);
    }
}

// True tells update() to end the frame. With a chain cancel open on a target still in a combo, the
// swap costs a charge and works in the air; otherwise she has to stand and the partner must have
// been out for more than 60 frames.
bool PlayerCharacter::trySwap() {
    if (!isPressed(HoldKey::swap) || !canSwap() || action || comboed()) {
        return false;
    }
    const auto chainTarget = vx::dynamicPointerCast<FightingCharacter>(target);
    if (chainTarget && chainTarget->comboTimer >= 0 && chainCancelFlag) {
        scene->addObject(vx::makeShared<SwapEffect>(*this));
        playSE(PlayerSE::change, 0.8f);
        addEffectObject(PlayerEffect::swapWarp2);
        scene->forceSwitchCharacter(chainTarget);
        --scene->chainSwapCharges;
        holdSpRegen(120);
        framesSinceSwappedOut = 0;
        return true;
    }
    if (scene->getPartner()->framesSinceSwappedOut > 60 && onGround()) {
        scene->addObject(vx::makeShared<SwapEffect>(*this));
        playSE(PlayerSE::change, 0.8f);
        addEffectObject(PlayerEffect::swapWarp2);
        addEffectObject(PlayerEffect::change);
        scene->switchCharacter();
        holdSpRegen(30);
    }
    // Reached by a refused press too, which restarts this heroine's count and still ends the
    // frame.
    framesSinceSwappedOut = 0;
    return true;
}

// Needs the swap key held within 100 units of a downed partner who is not bound.
void PlayerCharacter::startHelp(const PlayerCharacter& partner) {
    if ((action && !crouching) || comboed() || !onGround() || !isHeld(HoldKey::swap) || partner.hp > 0) {
        return;
    }
    if (squaredDistance(*this, partner) < 10000.0f && !partner.isBound()) {
        setAction(vx::makeShared<PlayerHelp>(*this), -1);
    }
}

// The far counterpart of startHelp(): a fresh press beyond about 632 units. Between the two
// distances neither applies.
void PlayerCharacter::warpToPartner(const PlayerCharacter& partner) {
    if ((action && !crouching) || comboed() || !onGround() || !isPressed(HoldKey::swap) || partner.hp > 0 ||
        squaredDistance(*this, partner) <= 400000.0f) {
        return;
    }
    addEffectObject(PlayerEffect::swapWarp, 1.6f);
    x = partner.x;
    y = partner.y + 80.0f;
    vx = 0.0f;
    vy = 0.0f;
    addEffectObject(PlayerEffect::swapWarp2, 1.6f);
    playSE(PlayerSE::change, 0.8f);
    playSE(PlayerSE::warp, 0.8f);
}

// Handles a heroine without action or combo. Jump, EX art, arts and basic attack are tried in that
// order, and the attack starts only if nothing before it set an action.
void PlayerCharacter::runNeutral(bool gotUp) {
    if (action || comboed()) {
        return;
    }
    if (!onGround()) {
        stopOnFloor = true;
    }
    if (physicsOffFrames == 0) {
        updateWalk();
    }
    // Without a clear direction she turns towards her target.
    if (isHeld(HoldKey::left) == isHeld(HoldKey::right) && target) {
        facingLeft = target->x <= x;
    }
    if (onGround() && walkDirection == 0) {
        // SP returns fastest at 80 when standing still, at 40 while still being pushed along, and
        // at 20 when walking or airborne.
        regenerateSp(std::abs(pushX) > 0.1f ? 40 : 80);
    } else {
        regenerateSp(20);
    }
    if (isPressed(HoldKey::jump) && !gotUp && !chainCancelFlag) {
        jump();
    }
    if (canWallSlide()) {
        ++wallSlideFrames;
        vx = 0.0f;
        // A tiny downward speed replaces the fall each frame, so she creeps down the wall.
        vy = -0.01f;
        terrainFriction = false;
    }
    if (isPressed(HoldKey::exArts) && scene->exGauge >= exArtsCost && exhausted <= 0) {
        // A heroine without an EX art keeps her gauge.
        if (auto exArt = makeExArt()) {
            scene->exGauge -= exArtsCost;
            setAction(exArt, exArtsSlot);
        }
    }
    startArts();
    if (!action && isPressed(HoldKey::attack)) {
        setAction(makeBasicAttack(), -1);
    }
}

// The first case that fits wins: ground, left wall, right wall, then double jump, so a wall is
// used before the second jump is spent.
void PlayerCharacter::jump() {
    if (onGround()) {
        setAction(vx::makeShared<PlayerWaitJump>(*this), -1);
        vy = 16.0f;
        jumpsUsed = 1;
        playSE(PlayerSE::jump, 0.7f);
        playVoice(2, true, 1.0f, 0.0f);
        addEffectObject(PlayerEffect::jump, x, y - 65.0f, depth);
        addEffectObject(PlayerEffect::dust2, x, y - 65.0f, depth);
        terrainFriction = false;
    } else if (isPushingLeftWall()) {
        setAction(vx::makeShared<PlayerWallJump>(*this, true), -1);
        playSE(PlayerSE::jump, 0.7f);
        wallSlideFrames = 0;
    } else if (isPushingRightWall()) {
        setAction(vx::makeShared<PlayerWallJump>(*this, false), -1);
        playSE(PlayerSE::jump2, 0.7f);
        wallSlideFrames = 0;
    } else if (canDoubleJump()) {
        setAction(vx::makeShared<PlayerWaitJump>(*this), -1);
        vy = 18.0f;
        if (isHeld(HoldKey::left) || isHeld(HoldKey::right)) {
            // The push follows the way she faces, not the key held.
            vx += facingLeft ? -1.6f : 1.6f;
        }
        playSE(PlayerSE::swing24c, 0.7f);
        playVoice(3, true, 1.0f, 0.0f);
        addEffectObject(PlayerEffect::jump, x, y - 65.0f, depth);
        jumpsUsed = 2;
        terrainFriction = false;
    }
}

void PlayerCharacter::startArts() {
    const std::int32_t slot = selectArtsSlot();
    if (slot < 0) {
        return;
    }
    const bool left = isHeld(HoldKey::left);
    const bool right = isHeld(HoldKey::right);
    // She turns before the art is created, so it starts with the new facing.
    if (left != right) {
        facingLeft = left;
    }
    const auto& info = arts[static_cast<std::size_t>(slot)];
    const std::int32_t level = scene->artsTable().getLevel(info->getId());
    setAction(info->create(*this, level, slot, keptSpellKind), slot);
}

// Saves this frame's state for comparison in the next. Landing is the step from airborne to
// grounded, so wasOnGround may change only after that test.
void PlayerCharacter::endFrame() {
    if (!comboed()) {
        thrownFromBind = false;
    }
    previousFloorNormalY = floorNormalY;
    previousHp = hp;
    const bool grounded = onGround();
    if (grounded && !wasOnGround && !suppressLanding) {
        if (!comboed()) {
            playSE(PlayerSE::landing, 0.7f);
        } else {
            scene->playSE(CommonSE::hit56b, 0.7f);
        }
        addEffectObject(PlayerEffect::dust2, x, y - 65.0f, depth);
    }
    suppressLanding = false;
    wasOnGround = grounded;
    // Comes last so that a stunned heroine stays put whatever set her speed earlier in the frame.
    if (stunFrames > 0) {
        vx = 0.0f;
        vy = 0.0f;
    }
}

std::int32_t PlayerCharacter::getDirectionSlot() const {
    return directionSlot(isHeld(HoldKey::left) || isHeld(HoldKey::right), isHeld(HoldKey::up),
                         isHeld(HoldKey::down));
}

// Returns -1 without a press or without SP. Any other result has to name a filled slot, because
// startArts() uses its entry unchecked.
std::int32_t PlayerCharacter::selectArtsSlot() const {
    if (!isPressed(HoldKey::arts) || gauge <= 0) {
        return -1;
    }
    std::array<bool, artsSlotCount> filled{};
    for (std::size_t i = 0; i < filled.size(); ++i) {
        filled[i] = static_cast<bool>(arts[i]);
    }
    return chooseArtsSlot(getDirectionSlot(), filled);
}

// Voices lie in groups of three, so 17 picks one of 17, 18 and 19.
void PlayerCharacter::playRandomVoice(std::int32_t first, float volume) {
    playVoice(first + scene->randomInt(0, 2), false, volume, 0.0f);
}

} // namespace tesk
