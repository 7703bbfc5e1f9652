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
vx::SharedPtr<PlayerSkill> makeKirisame(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeDagger(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
// 1080 and 1090 throw the same, whatever the level.
vx::SharedPtr<PlayerSkill> makeDagger2(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
// The seven scythe arts throw the same, whatever the level.
vx::SharedPtr<PlayerSkill> makeScythe2(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> makeIzayoi(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::saki_skill
