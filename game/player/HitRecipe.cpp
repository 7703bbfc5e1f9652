/*
 * Carries out what follows when an art strikes, as told by a HitRecipe row. makeRecipeRect ties
 * runHitRecipe to a rect as its hit callback; on a hit, one point is worked out from the two rects
 * and shared by the recipe's effects. The callback holds the heroine and the recipe by reference,
 * so both must outlive the rect.
 */
#include "game/player/HitRecipe.h"

#include "game/player/ArtRect.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/StopEffect.h"

#include "engine/core/MakeShared.h"

#include <algorithm>

namespace tesk {
namespace {

struct Point {
    float x, y;
};

Point centre(const WorldRect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

Point hitPoint(HitPoint rule, const AttackRect& attack, const DefenceRect& struck) {
    const Point a = centre(attack.rect());
    const Point d = centre(struck.rect());
    switch (rule) {
    case HitPoint::attackCentre:
        return a;
    case HitPoint::struckCentre:
        return d;
    // Leaves the switch for the return below: centres (100, 40) and (140, 60) give (120, 50).
    case HitPoint::midpoint:
        break;
    }
    return {(a.x + d.x) * 0.5f, (a.y + d.y) * 0.5f};
}

void playSounds(PlayerCharacter& heroine, const HitRecipe& recipe) {
    for (const HitSound& sound : recipe.sounds) {
        // An empty place is skipped and does not stop the loop, so a filled place after it would
        // still play.
        if (sound.id >= 0) {
            heroine.scene->playSE(sound.id, sound.volume);
        }
    }
}

void startEffects(PlayerCharacter& heroine, const HitRecipe& recipe, Point at) {
    for (const HitEffect& effect : recipe.effects) {
        if (effect.id < 0) {
            continue;
        }
        // The common flag only picks who creates the playback; point and depth are the same either
        // way.
        auto playback = effect.common ? heroine.scene->createEffect(effect.id, at.x, at.y, heroine.depth)
                                      : heroine.createEffect(effect.id, at.x, at.y, heroine.depth);
        heroine.scene->addObject(vx::makeShared<EffectObject>(
            *heroine.scene, heroine.layer, std::move(playback), heroine.facingLeft, effect.scale));
    }
}

} // namespace

vx::SharedPtr<Character> struckEnemy(const GameScene& scene, const DefenceRect& struck) {
    const auto& enemies = scene.enemies();
    // The struck rect knows its owner by plain address, so the list is searched for the shared
    // pointer to that same object, which the target offer needs.
    const auto found = std::find_if(enemies.begin(), enemies.end(),
                                    [&](const auto& enemy) { return enemy.get() == struck.owner; });
    return found == enemies.end() ? vx::SharedPtr<Character>{} : vx::SharedPtr<Character>(*found);
}

void runHitRecipe(PlayerCharacter& heroine, const HitRecipe& recipe, const AttackRect& attack,
                  const DefenceRect& struck) {
    if (struck.kind != RectKind::enemy) {
        return;
    }
    const Point at = hitPoint(recipe.point, attack, struck);
    if (recipe.effectsBeforeSounds) {
        startEffects(heroine, recipe, at);
        playSounds(heroine, recipe);
    } else {
        playSounds(heroine, recipe);
        startEffects(heroine, recipe, at);
    }
    if (recipe.hitStop > 0) {
        // Assigned, not added: with 3 frames left, a hit with hitStop 6 gives 6 and not 9. A
        // recipe with 0 leaves a running hit-stop as it is.
        heroine.physicsOffFrames = recipe.hitStop;
    }
    if (recipe.shakeFrames > 0) {
        heroine.scene->shakeScreen(recipe.shakeAmplitude, recipe.shakeFrames);
    }
    if (recipe.stopFrames > 0) {
        StopEffect::spawn(recipe.stopFrames, *heroine.scene);
    }
    if (recipe.offerTarget) {
        // The offer is made even when the struck owner is not in the enemy list; offerTarget then
        // gets an empty pointer.
        heroine.offerTarget(struckEnemy(*heroine.scene, struck));
    }
}

vx::SharedPtr<AttackRect> makeRecipeRect(PlayerCharacter& heroine, const RectSpec& spec, DamageType type,
                                         const HitRecipe& recipe) {
    // The rect is made without a callback first, because the callback needs its address. That
    // address is captured as a plain pointer: a shared one stored inside the rect would keep the
    // rect alive for ever.
    auto rect = makeArtRect(heroine, spec, type, {});
    // The rect lives in the action, which outlives the rect's hits.
    rect->onHit = [&heroine, &recipe, attack = rect.get()](const DefenceRect& struck) {
        runHitRecipe(heroine, recipe, *attack, struck);
    };
    return rect;
}

// Reads the history, so a rect that shares one also answers true for hits recorded there by the
// others.
bool hasHit(const AttackRect& rect) {
    return !rect.getCollisionHistory()->empty();
}

} // namespace tesk
