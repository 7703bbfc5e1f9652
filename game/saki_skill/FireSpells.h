#pragma once
// Saki's fire spells: the fireball fan (chant SpellFire, cast ActFire: 3, 5 or 8 homing balls by
// level) and the flare (chant SpellFire2, cast ActFire2: one big ball at the target).
#include "game/saki_skill/SakiCast.h"

#include <cstdint>

namespace tesk::saki_skill {

class ActFire final : public SakiCast {
public:
    ActFire(PlayerCharacter& owner, std::int32_t level);
    std::int32_t level;

protected:
    void cast() override;
};

class ActFire2 final : public SakiCast {
public:
    explicit ActFire2(PlayerCharacter& owner);

protected:
    void cast() override;
};

class SpellFire final : public PlayerSpell {
public:
    SpellFire(PlayerCharacter& owner, std::int32_t level);
};

class SpellFire2 final : public PlayerSpell {
public:
    explicit SpellFire2(PlayerCharacter& owner);
};

// The arts 1460 and 1470.
vx::SharedPtr<PlayerSkill> createFireArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> createFlareArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::saki_skill
