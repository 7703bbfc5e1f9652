#pragma once
// Sera's attacks that are no arts: the ground combo Punch1 (two steps) -> Slash1 -> Slash2, each
// link on a fresh Attack press after a hit, and the low slide.
#include "game/player/ArtAction.h"
#include "game/player/PlayerKit.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::sera_skill {

class Punch1 final : public ArtAction {
public:
    Punch1(PlayerCharacter& owner, std::int32_t step);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    const std::int32_t step;
    bool chainRequest = false;
    vx::SharedPtr<AttackRect> rect;
};

class Slash1 final : public ArtAction {
public:
    explicit Slash1(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool chainRequest = false;
    vx::SharedPtr<AttackRect> rect;
};

class Slash2 final : public ArtAction {
public:
    explicit Slash2(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<AttackRect> rect;
};

class Sliding final : public ArtAction {
public:
    explicit Sliding(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool airborneBefore = false;
    vx::SharedPtr<AttackRect> rect;
    Trail trail;
};

// The punch pose, shared by the arts that throw from the same stance.
void drawAttack1(const ArtAction& action, vx::game::Graphics3D& graphics);

} // namespace tesk::sera_skill
