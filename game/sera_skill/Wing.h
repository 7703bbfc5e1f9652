#pragma once
// A short back-step without a hurtbox, then a rising anti-air slash whose two rects carry the
// struck enemy along with her.
#include "game/player/ArtAction.h"
#include "game/player/ArtEffects.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Wing final : public ArtAction {
public:
    Wing(PlayerCharacter& owner, std::int32_t level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<AttackRect> upper;
    vx::SharedPtr<AttackRect> lower; // shares the upper rect's hit memory
    KeptEffect effect;
};

} // namespace tesk::sera_skill
