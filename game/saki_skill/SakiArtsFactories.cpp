/*
 * Builds the blade arts as shared PlayerSkill pointers through functions of one signature, so that
 * a caller can start any of them the same way. None of them uses the last two arguments, and the
 * level goes on only to the arts built through withLevel(). Building one can already have effects:
 * the Kirisame and Rakuyou constructors pay SP, so call those only when the art is to begin.
 */
#include "game/saki_skill/SakiArtsFactories.h"

#include "game/saki_skill/Dagger.h"
#include "game/saki_skill/Dankuu.h"
#include "game/saki_skill/Hayate.h"
#include "game/saki_skill/Hien.h"
#include "game/saki_skill/Izayoi.h"
#include "game/saki_skill/Kirisame.h"
#include "game/saki_skill/Rakuyou.h"
#include "game/saki_skill/Scythe2.h"
#include "game/saki_skill/Zekkuu.h"

#include "engine/core/MakeShared.h"

namespace tesk::saki_skill {
namespace {

// Action needs a constructor taking the heroine and an int; the pointer converts to the
// PlayerSkill base on return.
template <class Action>
vx::SharedPtr<PlayerSkill> withLevel(PlayerCharacter& owner, int level) {
    return vx::makeShared<Action>(owner, level);
}

} // namespace

vx::SharedPtr<PlayerSkill> makeHien(PlayerCharacter& owner, int level, int, int) {
    return withLevel<Hien>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeHayate(PlayerCharacter& owner, int level, int, int) {
    return withLevel<Hayate>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeDankuu(PlayerCharacter& owner, int level, int, int) {
    return withLevel<Dankuu>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeZekkuu(PlayerCharacter& owner, int level, int, int) {
    return withLevel<Zekkuu>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeRakuyou(PlayerCharacter& owner, int level, int, int) {
    // Passed on for the common form only; Rakuyou's constructor leaves the level unused.
    return withLevel<Rakuyou>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeKirisame(PlayerCharacter& owner, int level, int, int) {
    return withLevel<Kirisame>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeDagger(PlayerCharacter& owner, int level, int, int) {
    return withLevel<Dagger>(owner, level);
}

vx::SharedPtr<PlayerSkill> makeDagger2(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Dagger2>(owner);
}

vx::SharedPtr<PlayerSkill> makeScythe2(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Scythe2>(owner);
}

vx::SharedPtr<PlayerSkill> makeIzayoi(PlayerCharacter& owner, int, int, int) {
    return vx::makeShared<Izayoi>(owner);
}

} // namespace tesk::saki_skill
