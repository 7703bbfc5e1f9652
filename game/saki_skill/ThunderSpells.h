#pragma once
// Saki's thunder spells: the bolt (chant SpellThunder, cast ActThunder: a column sweeping down
// onto the strike point) and the stun (chant SpellThunder2, cast ActThunder2: a long narrowing
// column that hits again and again and pulls toward its centre).
#include "game/saki_skill/SakiCast.h"

#include <cstdint>

namespace tesk::saki_skill {

class ActThunder final : public SakiCast {
public:
    ActThunder(PlayerCharacter& owner, std::int32_t level);
    std::int32_t level;

protected:
    void cast() override;
};

class ActThunder2 final : public SakiCast {
public:
    explicit ActThunder2(PlayerCharacter& owner);

protected:
    void cast() override;
};

class SpellThunder final : public PlayerSpell {
public:
    SpellThunder(PlayerCharacter& owner, std::int32_t level);
};

class SpellThunder2 final : public PlayerSpell {
public:
    explicit SpellThunder2(PlayerCharacter& owner);
};

// The strike point of the thunder and dark casts: the target's x at her height, or 200 ahead.
struct StrikePoint {
    float x, y;
};
StrikePoint strikePoint(const PlayerCharacter& heroine);

// The arts 1500 and 1510.
vx::SharedPtr<PlayerSkill> createThunderArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);
vx::SharedPtr<PlayerSkill> createLightningArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::saki_skill
