#pragma once
// Rakuyou: a lunging slash that, when it connects, turns her about into up to three follow-up
// lunges (Slash1) and a closing heavy slash (Slash3), each needing a hit of the one before.
#include "game/player/ArtAction.h"
#include "game/saki_skill/HeldEffect.h"

#include "engine/core/SharedPtr.h"

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Rakuyou final : public ArtAction {
public:
    Rakuyou(PlayerCharacter& owner, int level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    HeldEffect slashEffect;
    vx::SharedPtr<AttackRect> rect;
};

class Slash1 final : public ArtAction {
public:
    Slash1(PlayerCharacter& owner, std::int32_t step);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    const std::int32_t step;
    HeldEffect slashEffect;
    vx::SharedPtr<AttackRect> rect;
};

class Slash3 final : public ArtAction {
public:
    explicit Slash3(PlayerCharacter& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    HeldEffect slashEffect;
    vx::SharedPtr<AttackRect> rect;
};

// The lunge pose of Rakuyou and Slash1.
void drawAttack5(const ArtAction& action, vx::game::Graphics3D& graphics);

} // namespace tesk::saki_skill
