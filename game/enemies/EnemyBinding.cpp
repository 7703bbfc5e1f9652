/*
 * Keeps a heroine in an enemy's hold and drains her while it lasts. The constructor starts the
 * hold, update draws the pair together or ends the skill once she is free, and registerRects
 * counts this enemy among her holders and applies the drain. The heroine's bindHolders and
 * bindKind also decide whether grabbableHeroine offers her to an enemy.
 */
#include "game/enemies/EnemyBinding.h"

#include "game/enemies/Enemy.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include <cmath>

namespace tesk {
namespace {

constexpr float pullFactor = 0.1f;
constexpr std::int32_t heldSoundFrames[] = {1, 20};
constexpr std::int32_t reelFrames = 30;

} // namespace

EnemyBinding::EnemyBinding(Enemy& owner, PlayerCharacter& heroine, const BindingSpec& spec)
    : EnemySkill(owner), heroine(&heroine), drainInterval(spec.drainInterval), spDrain(spec.spDrain),
      hpDrain(spec.hpDrain), maxDistance(spec.maxDistance), primary(heroine.bindHolders == 0) {
    heroine.setBindingEnemy(vx::dynamicPointerCast<FightingCharacter>(owner.sharedFromThis()),
                            owner.getKind());
    ++heroine.bindHolders;
}

void EnemyBinding::update() {
    // Claimed anew in registerRects by an enemy that finds the holder count at 0.
    primary = false;
    Enemy& enemy = *owner;
    heroine->facingLeft = !enemy.facingLeft;
    // 0 means the hold is over; the enemy stops and is put into a stagger.
    if (heroine->bindKind == 0) {
        enemy.endSkill();
        enemy.vx = 0.0f;
        enemy.vy = 0.0f;
        enemy.setHitReaction(FightingCharacter::stagger, 1, reelFrames, 0.0f, 0.0f);
        return;
    }
    const float dx = enemy.x - heroine->x;
    // With the enemy 50 px to her right, it gets -5 and she gets +5, so the gap closes from both
    // sides.
    enemy.vx = -pullFactor * dx;
    heroine->vx = pullFactor * dx;
    enemy.vy = heroine->vy;
}

void EnemyBinding::registerRects() {
    Enemy& enemy = *owner;
    enemy.registerBodyRects();
    // Returns before the count and the drain, so a hold pulled too far apart takes nothing more
    // from her.
    if (std::hypot(enemy.x - heroine->x, enemy.y - heroine->y) > maxDistance) {
        enemy.endSkill();
        return;
    }
    if (heroine->bindHolders == 0) {
        primary = true;
    }
    if (primary) {
        heroine->setTarget(enemy.sharedFromThis());
    }
    ++heroine->bindHolders;
    drain();
}

void EnemyBinding::drain() {
    const std::int32_t b = heroine->boundFrames;
    for (std::int32_t frame : heldSoundFrames) {
        if (b == frame) {
            playSE(CommonSE::attack00, 1.0f);
        }
    }
    if (b == spBreakFrame && heroine->gauge <= 0) {
        heroine->breakSp();
    }
    // drainInterval must not be 0. A due frame takes sp while the gauge lasts; with an empty gauge
    // it takes hp, but not until the grace frames have passed.
    const bool due = b % drainInterval == 0 && b > spBreakFrame;
    if (!due || (heroine->gauge <= 0 && heroine->boundFramesWithoutSp <= spEmptyGraceFrames)) {
        return;
    }
    playSE(CommonSE::lip01, 1.0f);
    if (heroine->gauge > 0) {
        heroine->drainSp(spDrain);
        if (heroine->gauge <= 0) {
            heroine->breakSp();
        }
    } else {
        heroine->drainSp(spDrain / 2);
        heroine->applyBindDamage(hpDrain);
    }
}

PlayerCharacter* grabbableHeroine(const Enemy& enemy, const DefenceRect& rect) {
    if (rect.kind != RectKind::player) {
        return nullptr;
    }
    GameScene& scene = *enemy.scene;
    PlayerCharacter* heroine = nullptr;
    for (const vx::SharedPtr<PlayerCharacter>& candidate : {scene.getPlayer(), scene.getPartner()}) {
        if (rect.owner == candidate.get()) {
            heroine = candidate.get();
        }
    }
    if (heroine == nullptr) {
        return nullptr;
    }
    const bool kindFits = heroine->bindKind == 0 || heroine->bindKind == enemy.getKind();
    // A heroine already bound by another kind is refused, and so is one with a holder counted,
    // even of the same kind.
    return kindFits && heroine->bindHolders < 1 ? heroine : nullptr;
}

} // namespace tesk
