/*
 * Builds the action object for each of Sera's arts behind one common signature. A factory passes
 * on the heroine and, where the art's constructor takes it, the level; slot and kept spell kind
 * are left unnamed because no art here uses them. Constructing can already have effects, as
 * Photon0 plays a voice in its constructor, so a factory is to be called when the art really
 * starts and not to look something up.
 */
#include "game/sera_skill/SeraArts.h"

#include "game/sera_skill/Devine.h"
#include "game/sera_skill/Dive.h"
#include "game/sera_skill/Horn.h"
#include "game/sera_skill/Laser.h"
#include "game/sera_skill/MineBomb.h"
#include "game/sera_skill/Photon.h"
#include "game/sera_skill/SeraSpells.h"
#include "game/sera_skill/Shield.h"
#include "game/sera_skill/SmashSpiral.h"
#include "game/sera_skill/Sonic.h"
#include "game/sera_skill/Strike.h"
#include "game/sera_skill/Tail.h"
#include "game/sera_skill/Wing.h"

#include "engine/core/MakeShared.h"

namespace tesk::sera_skill {

// The return converts a pointer to the concrete art into MadeArt, which needs the art's full
// class; hence the include for each art above.
MadeArt makeSmash(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Smash1>(owner, level);
}

MadeArt makeSpiral(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Spiral>(owner);
}

MadeArt makeTail(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Tail>(owner);
}

MadeArt makeSonic(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Sonic>(owner);
}

MadeArt makeShield(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Shield>(owner, level);
}

MadeArt makeWing(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Wing>(owner, level);
}

MadeArt makeHorn(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Horn>(owner, level);
}

MadeArt makePhoton(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Photon0>(owner, level);
}

// The chant is what comes back. SpellWind1 builds the cast that follows it and hands the level on
// to that; makeCross and makeHeal work the same way.
MadeArt makeWind(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<SpellWind1>(owner, level);
}

MadeArt makeStrike(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Strike>(owner);
}

MadeArt makeDive(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Dive>(owner, level);
}

MadeArt makeLaser(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Laser>(owner);
}

// Bomb takes the level although it changes nothing there, while Mine below has no such parameter.
MadeArt makeBomb(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<Bomb>(owner, level);
}

MadeArt makeMine(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Mine>(owner);
}

MadeArt makeCross(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<SpellCross>(owner, level);
}

MadeArt makeHeal(PlayerCharacter& owner, int level, int, int) {
    return vx::makeShared<SpellHeal>(owner, level);
}

MadeArt makeDevine(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Devine>(owner);
}

} // namespace tesk::sera_skill
