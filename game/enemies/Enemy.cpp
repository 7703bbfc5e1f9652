/*
 * Runs the common frame of an enemy: step frees the skills replaced earlier, update checks for
 * defeat and then runs either the current skill or the concrete class's decide, and registerRects
 * enters the boxes. Damage comes back through the body rectangle's callback into onAttacked, which
 * fills the EX gauge. comboTimer ties these parts together: at 0 or more the enemy makes no
 * decisions and loses its skill. The free functions at the end build sprites and attacks and make
 * weighted choices.
 */
#include "game/enemies/Enemy.h"

#include "game/enemies/EnemySkill.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DamageEffect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/ManaObject.h"

#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/DivImage.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace tesk {
namespace {

constexpr std::uint32_t damageColour = 0xFFFFFFFF;
constexpr float defeatVolume = 0.7f;
constexpr float itemDropVolume = 1.0f;
constexpr std::int32_t luckyItem = 16; // worn by the current heroine: every drop chance + 1
constexpr std::int32_t manaOrbValues[] = {500, 50, 1};

// EX gauge factors: during the heroine's EX art, on a standing enemy, on a downed one.
constexpr double exArtsGain = 2.0;
constexpr double standingGain = 200.0;
constexpr double downedGain = 20.0;

constexpr std::uint32_t greyLevel = 0x60;
constexpr std::int32_t blinkPeriod = 10;
constexpr std::int32_t blinkWhiteFrames = 5; // frames 0..5 of each period are white
// Larger than layerCounterMax, so a fully dimmed enemy keeps (32 - 20) * 255 / 32 = 95 of
// brightness instead of going black.
constexpr std::int32_t dimSteps = 32;

constexpr std::int32_t idleWait = 2;
constexpr std::int32_t maxAttackDelay = 33;
// A step replaces its skill once or twice (a skill that ends and the one chosen after it).
constexpr std::size_t retiredSkillRoom = 4;

} // namespace

Enemy::Enemy(GameScene& scene, std::int32_t layer, std::int32_t maxHp)
    : FightingCharacter(scene, layer, maxHp) {
    retiredSkills.reserve(retiredSkillRoom);
}

Enemy::~Enemy() = default;

void Enemy::draw(vx::game::Graphics3D& graphics) {
    if (skill) {
        skill->draw(graphics);
    }
}

void Enemy::step() {
    // By now no method of these skills is still running, so they can be destroyed.
    retiredSkills.clear();
    FightingCharacter::step();
}

void Enemy::update() {
    // An enemy without hp stays until its combo timer has run down, so further hits can still
    // raise the overkill bonus of dropMana.
    if (comboTimer <= 0 && hp <= 0) {
        defeat();
        return;
    }
    if (floats && comboTimer == 0 && downFrames == 0) {
        comboTimer = -1;
    }
    pushX = 0.0f;
    terrainFriction = true;
    if (floats) {
        // Read after the reset above, so a floater loses its gravity in the same frame its combo
        // ends.
        gravity = comboTimer >= 0 ? 0.75f : 0.0f;
    }
    if (skill) {
        // update may replace the skill, which empties the member; the local copy keeps the object
        // referenced until the call returns.
        const vx::SharedPtr<EnemySkill> running = skill;
        running->update();
    } else if (comboTimer < 0 && (floats || onGround())) {
        updateActivation();
        // A skill chosen here gets its first update on the next frame.
        decide();
    }
    advanceAnimations();
    // Comes after the skill so that a stun overrides any speed the skill has just set.
    if (stunFrames > 0) {
        vx = 0.0f;
        vy = 0.0f;
    } else if (slidesInCombo && comboTimer >= 0) {
        terrainFriction = false;
    }
}

void Enemy::defeat() {
    alive = false;
    defeatSteps();
}

void Enemy::showDefeat() {
    scene->chainSwapCharges = std::min(scene->chainSwapCharges + 1, scene->chainSwapChargeMax);
    addEffect(CommonEffect::vanish03, x, y, false);
    playSE(CommonSE::crash17, defeatVolume);
}

void Enemy::registerRects() {
    // The skill goes before any rectangles are entered, so an enemy in a combo offers its body and
    // no attack.
    if (comboTimer >= 0) {
        setSkill({});
    }
    if (skill) {
        const vx::SharedPtr<EnemySkill> running = skill;
        running->registerRects();
    } else {
        registerBodyRects();
    }
    countLayerFrames();
}

void Enemy::countLayerFrames() {
    const std::int32_t d = scene->getPlayer()->layer - layer;
    const auto count = [](std::int32_t& counter, bool up) {
        counter = up ? std::min(counter + 1, layerCounterMax) : std::max(counter - 1, 0);
    };
    count(offLayerDim, d != 0);
    // The fade is uneven: at d = 2 it runs, at d = -2 the enemy is dimmed but stays opaque. Both
    // counters move by one per call between 0 and 20, so the tint eases in and out.
    count(offLayerFade, d < -2 || d > 1);
}

void Enemy::endSkill() {
    setSkill({});
}

// update calls this when no skill is set, so a running skill is not cut short when the heroine
// leaves the radius. The default radius of 0 cannot wake an enemy, because the distance test is
// strict.
void Enemy::updateActivation() {
    const PlayerCharacter& heroine = *scene->getPlayer();
    const float dx = heroine.x - x;
    const float dy = heroine.y - y;
    const float dz = heroine.depth - depth;
    const float radius = getActivationRadius();
    const bool inRange = layer == scene->activeLayer && scene->layerFrames > wakeLayerFrames &&
                         radius * radius > dx * dx + dy * dy + dz * dz;
    if (inRange && !active) {
        onActivate();
    } else if (!inRange && active) {
        endSkill();
    }
    active = inRange;
}

void Enemy::setSkill(vx::SharedPtr<EnemySkill> next) {
    if (skill) {
        retiredSkills.push_back(std::move(skill));
    }
    skill = std::move(next);
}

void Enemy::registerBodyRects() {
    bodyRect->setRect(bodyBox());
    registerDefenceRect(bodyRect);
}

WorldRect Enemy::bodyBox(float margin) const {
    const float w = getBodyWidth();
    const float h = getBodyHeight();
    // x and y are the centre: a 96 by 96 body with margin 10 gives a square of 116 that starts 58
    // left of x.
    return {x - w / 2.0f - margin, y - h / 2.0f - margin, w + 2.0f * margin, h + 2.0f * margin};
}

void Enemy::registerDefenceRect(const vx::SharedPtr<DefenceRect>& rect) {
    if (layer == scene->activeLayer && invulnerableFrames <= 0) {
        addDefenceRect(rect);
    }
}

void Enemy::onAttacked(const AttackRect& attack) {
    const std::int32_t before = hp;
    receiveAttack(attack);
    if (hp < before) {
        const std::int32_t amount = before - hp;
        scene->addOverlayObject(
            vx::makeShared<DamageEffect>(*scene, amount, x, y, depth, damageColour, layer));
        // The gain grows with both the hit and the combo so far. With 40 max hp, a hit of 10 and
        // comboDamage 10 the share is 0.25, and a standing enemy gives 10 * 0.25 * 200 = 500. An
        // enemy at 0 hp or less before the hit counts as downed; the EX art's factor goes before
        // either.
        const double k = scene->getPlayer()->lastSlot == PlayerCharacter::exArtsSlot ? exArtsGain
                         : before > 0                                                ? standingGain
                                                                                     : downedGain;
        const double share = std::min(1.0, static_cast<double>(comboDamage) / maxHp);
        const auto gain = static_cast<std::int32_t>(std::min(amount, maxHp) * share * k);
        scene->exGauge = std::min(scene->exGauge + gain, scene->exGaugeMax);
        std::cout << comboHits << " hit : " << comboDamage << " damage : " << comboRate << "%\n";
    }
    // Outside the hp test, so an attack that costs no hp still ends the skill if a combo is
    // running.
    if (comboTimer >= 0) {
        endSkill();
    }
}

void Enemy::dropMana(std::int32_t amount) {
    // The damage beyond 0 hp pays extra, up to double the mana. For 27 mana, 40 max hp and hp at
    // -20 the share is 0.5 and the bonus 13, cut from 13.5.
    const float overkill = std::min(1.0f, static_cast<float>(-hp) / static_cast<float>(maxHp));
    // Living enemies give no bonus (a negative one would drop negative orb counts).
    const auto bonus = std::max(0, static_cast<std::int32_t>(static_cast<float>(amount) * overkill));
    for (std::int32_t value : {amount, bonus}) {
        // Largest orb first, and the final 1 leaves no remainder: 560 becomes one 500, one 50 and
        // ten 1s. Amount and bonus are split separately, so their small orbs are not merged.
        for (std::int32_t orb : manaOrbValues) {
            for (std::int32_t n = value / orb; n > 0; --n) {
                scene->addObject(vx::makeShared<ManaObject>(*scene, layer, x, y, orb));
            }
            value %= orb;
        }
    }
}

void Enemy::dropItem(std::int32_t itemId, std::int32_t percent) {
    const std::int32_t r = scene->randomInt(1, 100);
    const std::int32_t bonus = scene->getPlayer()->isEquipped(luckyItem) ? 1 : 0;
    // A percent of 3 succeeds for rolls 1 to 3, or 1 to 4 with the lucky item.
    if (r > percent + bonus) {
        return;
    }
    addEffect(CommonEffect::dropItem, x, y, false);
    scene->obtainItem(itemId);
    playSE(CommonSE::power22, itemDropVolume);
}

std::uint32_t Enemy::getTintColour() const {
    // countLayerFrames raises the fade only together with the dim, so a dim of 0 also means no
    // fade and the colour can be opaque. Blinking greys the remainders 6 to 9; with
    // invulnerableFrames at 0 the sprite is white.
    if (offLayerDim == 0) {
        const std::uint32_t level = invulnerableFrames % blinkPeriod > blinkWhiteFrames ? greyLevel : 0xFF;
        return vx::game::Color::fromArgb(0xFF, level, level, level).value;
    }
    const auto level = static_cast<std::uint32_t>((dimSteps - offLayerDim) * 255 / dimSteps);
    const auto alpha = static_cast<std::uint32_t>(
        std::clamp((layerCounterMax - offLayerFade) * 255 / layerCounterMax, 0, 255));
    return vx::game::Color::fromArgb(alpha, level, level, level).value;
}

void Enemy::drawSprite(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image) const {
    drawSpriteShaking(graphics, image, facingLeft, 0.0f, 0.0f);
}

float Enemy::heroineDx() const {
    return scene->getPlayer()->x - x;
}

void Enemy::addEffect(std::int32_t effect, float px, float py, bool mirror) const {
    scene->addObject(
        vx::makeShared<EffectObject>(*scene, layer, createEffect(effect, px, py, depth), mirror));
}

void Enemy::landHit(const AttackRect& attack, const HitRecipe& recipe) {
    playSE(recipe.se, recipe.volume);
    addEffect(recipe.effect, attack.x + attack.w / 2.0f, attack.y + attack.h / 2.0f, facingLeft);
    if (recipe.hitStop > 0) {
        physicsOffFrames = recipe.hitStop;
    }
    if (recipe.shakeFrames > 0) {
        scene->shakeScreen(recipe.shakeAmplitude, recipe.shakeFrames);
    }
    if (recipe.recoil != 0.0f) {
        vx = facingLeft ? recipe.recoil : -recipe.recoil;
    }
}

// Has to be called from the concrete constructor: in Enemy's own, the virtual size calls would
// give the default 100. The position is set first because bodyBox reads it. The callback holds a
// plain this, so it must not run after the enemy is gone.
void Enemy::makeBodyRect(float px, float py) {
    x = px;
    y = py;
    vx = 0.0f;
    vy = 0.0f;
    width = getBodyWidth();
    height = getBodyHeight();
    bodyRect = vx::makeShared<DefenceRect>(this, RectKind::enemy, bodyBox(), 0,
                                           [this](const AttackRect& attack) { onAttacked(attack); });
}

std::int32_t Enemy::chooseIdle(std::int32_t& lastIdleChoice) {
    // After a wait the range shrinks to 0..1, which leaves the two walks.
    lastIdleChoice = scene->randomInt(0, lastIdleChoice == idleWait ? 1 : 2);
    return lastIdleChoice;
}

bool Enemy::attackDue(std::int32_t& attackCountdown) {
    if (attackCountdown > 0) {
        return --attackCountdown == 0;
    }
    // The restarting call itself returns false; a countdown of 1 then fires on the very next call,
    // one of 33 on the 33rd.
    attackCountdown = 1 + scene->randomInt(0, maxAttackDelay - 1);
    return false;
}

void Enemy::drawBody(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& hurt,
                     const vx::SharedPtr<vx::game::Image>& idle, bool skillDrawsBody) {
    TintScope tint(graphics, getTintColour());
    if (skill) {
        skill->draw(graphics);
    }
    if (skillDrawsBody) {
        return;
    }
    if (stunFrames > 0) {
        drawSprite(graphics, hurt);
    } else if (comboTimer >= 0) {
        drawSprite(graphics, hurt, facingLeft);
    } else if (idle) {
        drawSprite(graphics, idle, facingLeft);
    }
}

vx::SharedPtr<vx::game::Image> cellImage(const vx::SharedPtr<vx::game::Image>& sheet, SheetCell cell,
                                         std::uint32_t size) {
    return vx::makeShared<vx::game::DivImage>(sheet, cell.x, cell.y, size, size);
}

vx::SharedPtr<vx::game::AnimationImage> cellAnimation(const vx::SharedPtr<vx::game::Image>& sheet,
                                                      std::initializer_list<SheetCell> cells,
                                                      std::uint32_t size, std::int32_t frames) {
    vx::game::AnimationImage::Frames strip;
    for (SheetCell cell : cells) {
        strip.push_back({cellImage(sheet, cell, size), frames});
    }
    return vx::makeShared<vx::game::AnimationImage>(std::move(strip), 0);
}

// spec is a copy, so a shared constant row keeps its values. The direction is fixed at this
// moment, and a later turn of the owner does not change it.
AttackSpec facingSpec(AttackSpec spec, const Character& owner) {
    spec.knockX = owner.facingLeft ? -spec.knockX : spec.knockX;
    return spec;
}

vx::SharedPtr<AttackRect> makeEnemyAttack(Enemy& owner, const AttackSpec& spec,
                                          std::function<void(const DefenceRect&)> onHit) {
    return vx::makeShared<AttackRect>(RectKind::enemy, WorldRect{}, facingSpec(spec, owner), *owner.scene,
                                      std::move(onHit));
}

void randomChoice(GameScene& scene, std::initializer_list<WeightedAction> entries) {
    std::int32_t total = 0;
    for (const WeightedAction& entry : entries) {
        total += entry.weight;
    }
    if (total <= 0) {
        return;
    }
    // With weights 2, 0 and 3 the roll is 0..4: 0 and 1 take the first entry, 2 to 4 the third. A
    // zero weight leaves the sum unchanged, so it cannot be the first to pass r.
    const std::int32_t r = scene.randomInt(0, total - 1);
    std::int32_t sum = 0;
    for (const WeightedAction& entry : entries) {
        sum += entry.weight;
        if (sum > r) {
            entry.action();
            return;
        }
    }
}

} // namespace tesk
