#pragma once
// Hits several of Saki's arts share: the light slash that freezes the scene for a moment, and the
// graze of a blade's edge.
#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {
class AttackRect;
class DefenceRect;
class PlayerCharacter;
struct HitRecipe;
struct RectSpec;
} // namespace tesk

namespace tesk::saki_skill {

// Sparks at the rect's centre and a scene stop of 2 frames from the next frame on; no hit-stop
// and no shake. The lunges sound hit_s03_a, the other slashes hit17.
extern const HitRecipe lungeHit;
extern const HitRecipe lightSlashHit;
// A sword rect whose enemy hits run the recipe and then stop the scene.
vx::SharedPtr<AttackRect> makeLightSlashRect(PlayerCharacter& heroine, const RectSpec& spec,
                                             const HitRecipe& recipe);

// Sparks halfway between her and the struck rect, 1 frame of hit-stop and a small shake.
void grazeHit(PlayerCharacter& heroine, const DefenceRect& struck);

// Her target offer for an enemy struck (kind 2 only).
void offerStruck(PlayerCharacter& heroine, const DefenceRect& struck);

} // namespace tesk::saki_skill
