#pragma once
// Small pieces Sera's arts share: paying SP, one-shot effects at a point, the hit that runs a
// sound, an effect at a point of its own and the rest of a recipe.
#include "game/player/HitRecipe.h"
#include "game/scene/LocalRect.h"

#include <cstdint>

namespace tesk {
class ArtAction;
class DefenceRect;
class PlayerCharacter;
} // namespace tesk

namespace tesk::sera_skill {

// SP = min(SP - cost, max SP); it may fall below 0.
void paySp(PlayerCharacter& heroine, std::int32_t cost);

struct Point {
    float x, y;
};

Point centreOf(const WorldRect& rect);
Point midpoint(Point a, Point b);

// A hit whose effect point the recipe cannot name: the sound, the player effect at the point,
// then the recipe's stop, shake and target offer. Only enemy-side defences are handled.
void hitWithEffectAt(PlayerCharacter& heroine, const HitRecipe& recipe, const AttackRect& attack,
                     const DefenceRect& struck, std::int32_t effect, Point at);

// A frame of the charged thrusts' charge: she stands still, with a charge spark every 4th frame
// (sparkAhead along her facing) and the charge sound every 8th.
void chargeFrame(ArtAction& action, float sparkAhead);

} // namespace tesk::sera_skill
