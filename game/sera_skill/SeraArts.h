/*
 * Gives all the factories the same parameters and result, so that one function pointer type fits
 * every row that names them. Adding an art means a declaration here and a definition in the
 * matching source file with exactly these types.
 */
#pragma once
// The factories of Sera's arts as the catalogue rows name them: (heroine, level, slot, kept
// spell kind) -> the action the art starts.
#include "engine/core/SharedPtr.h"

namespace tesk {
// Forward declarations are enough for a reference and a pointer's type argument, and keep the art
// classes out of whatever includes this header. Code that uses members of the returned action
// needs the full PlayerSkill.
class PlayerCharacter;
class PlayerSkill;
} // namespace tesk

namespace tesk::sera_skill {

using MadeArt = vx::SharedPtr<PlayerSkill>;

MadeArt makeSmash(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeSpiral(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeTail(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeSonic(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeShield(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeWing(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeHorn(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makePhoton(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeWind(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeStrike(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeDive(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeLaser(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeBomb(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeMine(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeCross(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeHeal(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
MadeArt makeDevine(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::sera_skill
