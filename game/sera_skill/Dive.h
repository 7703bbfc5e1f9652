#pragma once
// A hop, then a plunge at 80 px a frame that drags enemies down with a weak rect striking every
// frame, and on landing a one-frame shock wave whose power grows with the time spent falling.
#include "game/player/ArtAction.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Dive final : public ArtAction {
public:
    Dive(PlayerCharacter& owner, std::int32_t level);
    ~Dive() override;
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // The wave's power at rate 100 and armour damage when she lands on this frame.
    static std::int32_t wavePower(std::int32_t frame, std::int32_t level);
    static std::int32_t waveArmour(std::int32_t frame);

    const std::int32_t level;
    bool landed = false;
    std::int32_t landingFrame = 0;
    vx::SharedPtr<AttackRect> dive;
    vx::SharedPtr<AttackRect> wave;
    vx::SharedPtr<vx::game::EffectPlayback> effect; // empty once stopped

private:
    void land();
};

} // namespace tesk::sera_skill
