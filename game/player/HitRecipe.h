#pragma once
// What an art's hit does, as a row run in a fixed order: the kind filter, sounds and effects at a
// point of the hit, the heroine's hit-stop, a screen shake, a scene stop and the target offer.
// The scene stop goes through a StopEffect, as every hit's does: a hit in frame F freezes frames
// F + 2 to F + stopFrames.
// The order matters: same-frame sounds grow quieter and effects start in the order given.
#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>

namespace tesk {

class AttackRect;
class Character;
class DefenceRect;
class GameScene;
class PlayerCharacter;
struct RectSpec;
enum class DamageType : std::int32_t;

enum class HitPoint {
    attackCentre, // centre of the art's rect
    struckCentre, // centre of the struck rect
    midpoint,     // halfway between the two centres
};

struct HitSound {
    std::int32_t id = -1; // CommonSE; -1 ends the list
    float volume = 0.0f;
};

struct HitEffect {
    std::int32_t id = -1; // -1 ends the list
    bool common = false;  // CommonEffect, else PlayerEffect
    float scale = 1.0f;
};

struct HitRecipe {
    std::array<HitSound, 2> sounds{};
    std::array<HitEffect, 4> effects{};
    HitPoint point = HitPoint::attackCentre;
    bool effectsBeforeSounds = false;
    std::int32_t hitStop = 0; // the heroine's hit-stop frames, assigned
    float shakeAmplitude = 0.0f;
    std::int32_t shakeFrames = 0; // 0: no shake
    std::int32_t stopFrames = 0;  // 0: no scene stop; else StopEffect::spawn(stopFrames)
    bool offerTarget = true;      // an enemy struck becomes her target offer
};

// The recipe for a hit of attack on struck; only enemy-side defences (kind 2) are handled.
void runHitRecipe(PlayerCharacter& heroine, const HitRecipe& recipe, const AttackRect& attack,
                  const DefenceRect& struck);
// An art rect (makeArtRect) whose hits run the recipe; the recipe is a row that outlives it.
vx::SharedPtr<AttackRect> makeRecipeRect(PlayerCharacter& heroine, const RectSpec& spec, DamageType type,
                                         const HitRecipe& recipe);
// The enemy of the scene's enemy list that owns the struck rect; empty for shots, bodies and the
// rest, which are never offered as a target.
vx::SharedPtr<Character> struckEnemy(const GameScene& scene, const DefenceRect& struck);
// The rect has struck something (its history holds a hit of any side).
bool hasHit(const AttackRect& rect);

} // namespace tesk
