#pragma once
// Saki's ice spell (chant SpellIce, cast ActIce): an ice shot drops to the ground under her, or
// near a target further than 100 ahead, and crawls along the surface in her facing, laying 4, 5
// or 6 ice segments by level, each with its own attack rect.
#include "game/saki_skill/SakiCast.h"

#include <cstdint>

namespace tesk::saki_skill {

class ActIce final : public SakiCast {
public:
    ActIce(PlayerCharacter& owner, std::int32_t level);
    std::int32_t level;

protected:
    void cast() override;
};

class SpellIce final : public PlayerSpell {
public:
    SpellIce(PlayerCharacter& owner, std::int32_t level);
};

// The art 1480.
vx::SharedPtr<PlayerSkill> createIceArt(PlayerCharacter& owner, int level, int slot, int keptSpellKind);

} // namespace tesk::saki_skill
