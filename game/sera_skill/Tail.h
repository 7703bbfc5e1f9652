#pragma once
// A back-step and a wide slash that hurls the enemy forward and down; it may be chain-cancelled
// only after it has hit.
#include "game/player/ArtAction.h"
#include "game/player/ArtEffects.h"

#include "engine/core/SharedPtr.h"

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Tail final : public ArtAction {
public:
    explicit Tail(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<AttackRect> rect;
    KeptEffect effect;
};

} // namespace tesk::sera_skill
