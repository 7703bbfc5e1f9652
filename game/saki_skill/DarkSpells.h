#pragma once
// Saki's dark spells: the soul orb (chant SpellDark, cast ActDark: an orb on the target that
// hits every few frames and lifts) and the evil cross (chant SpellDark2, cast ActDark2: a
// vertical blade from the ground, then a wide horizontal one of double power).
#include "game/saki_skill/SakiCast.h"

#include <cstdint>

namespace tesk::saki_skill {

class ActDark final : public SakiCast {
public:
    ActDark(PlayerCharacter& owner, std::int32_t level);
    std::int32_t level;

protected:
    void cast() override;
};

class ActDark2 final : public SakiCast {
public:
    explicit ActDark2(PlayerCharacter& owner);

protected:
    void cast() override;
};

class SpellDark final : public PlayerSpell {
public:
    SpellDark(PlayerCharacter& owner, std::int32_t level);
};

class SpellDark2 final : public PlayerSpell {
public:
    explicit SpellDark2(PlayerCharacter& owner);
};

// The arts 1410, 1420 and 1430 (the poison: the orb at once, whatever is kept). 1420 and 1430
// give the orb level 1 whatever their own level.
vx::SharedPtr<PlayerSkill> createEvilArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> createSoulArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> createPoisonArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::saki_skill
