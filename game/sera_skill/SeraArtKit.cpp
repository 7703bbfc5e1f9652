/*
 * Helpers that the arts call from their updates and hit handlers; they keep no state and work on
 * the heroine or action passed in.
 */
#include "game/sera_skill/SeraArtKit.h"

#include "game/player/ArtAction.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"

#include <algorithm>

namespace tesk::sera_skill {

// The cap matters for a negative cost, which gives SP back: 90 SP with cost -20 and a maximum of
// 100 ends at 100.
void paySp(PlayerCharacter& heroine, std::int32_t cost) {
    heroine.gauge = std::min(heroine.gauge - cost, heroine.gaugeMax);
}

Point centreOf(const WorldRect& rect) {
    return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
}

Point midpoint(Point a, Point b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

void hitWithEffectAt(PlayerCharacter& heroine, const HitRecipe& recipe, const AttackRect& attack,
                     const DefenceRect& struck, std::int32_t effect, Point at) {
    if (struck.kind != RectKind::enemy) {
        return;
    }
    for (const HitSound& sound : recipe.sounds) {
        if (sound.id >= 0) {
            heroine.scene->playSE(sound.id, sound.volume);
        }
    }
    heroine.addEffectObject(effect, at.x, at.y, heroine.depth);
    // The sounds were played above, so the copy drops them or they would play twice; its own
    // effects stay in and run too.
    HitRecipe rest = recipe;
    rest.sounds = {};
    runHitRecipe(heroine, rest, attack, struck);
}

// Reads action.frame without advancing it, so the caller counts. Frames 1 to 8 give sparks on 4
// and 8 and one sound on 8.
void chargeFrame(ArtAction& action, float sparkAhead) {
    constexpr std::int32_t sparkEffect = 42, chargeSound = 11;
    PlayerCharacter& h = action.heroine();
    h.vx = 0.0f;
    h.vy = 0.0f;
    if (action.frame % 4 == 0) {
        h.addEffectObject(sparkEffect, h.x + action.forward(sparkAhead), h.y, h.depth, 0.8f);
    }
    if (action.frame % 8 == 0) {
        h.playSE(chargeSound, 0.6f);
    }
}

} // namespace tesk::sera_skill
