#pragma once
// The actions Saki's blade arts start, in the catalogue's factory form.
#include "engine/core/SharedPtr.h"

namespace tesk {
class PlayerCharacter;
class PlayerSkill;
} // namespace tesk

namespace tesk::saki_skill {

vx::SharedPtr<PlayerSkill> makeHien(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeHayate(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeDankuu(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeZekkuu(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeRakuyou(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeIzayoi(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::saki_skill
