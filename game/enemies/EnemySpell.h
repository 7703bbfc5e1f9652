#pragma once
// The chant of an enemy spell: the caster holds still under a charge effect for castFrames + 8
// frames, shows a second effect 20 frames before the end and then hands over to the follow-up
// skill that performs the spell. A chant cut short stops its effects and never casts.
#include "game/enemies/EnemySkill.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {

class EnemySpell : public EnemySkill {
public:
    static constexpr std::int32_t leadFrames = 8;        // frames before the chant proper counts
    static constexpr std::int32_t secondEffectLead = 20; // shown this many frames before the cast
    static constexpr std::int32_t riseFrames = 6;

    EnemySpell(Enemy& owner, std::int32_t castFrames, vx::SharedPtr<vx::game::EffectPlayback> chargeEffect,
               vx::SharedPtr<vx::game::EffectPlayback> secondEffect, vx::SharedPtr<EnemySkill> followUp);
    ~EnemySpell() override;

    // Concrete spells run updateChant as their update.
    void update() override { updateChant(); }
    void updateChant();
    bool cast() const { return frame - leadFrames >= castFrames; }

    std::int32_t frame = 0;
    std::int32_t castFrames;
    vx::SharedPtr<vx::game::EffectPlayback> chargeEffect;
    vx::SharedPtr<vx::game::EffectPlayback> secondEffect;
    vx::SharedPtr<EnemySkill> followUp;

private:
    void show(const vx::SharedPtr<vx::game::EffectPlayback>& effect) const;
};

// The caster of a spell holds still; one that started in the air rises slowly for its first
// frames and then hangs.
void holdCaster(Enemy& caster, std::int32_t frame);

} // namespace tesk
