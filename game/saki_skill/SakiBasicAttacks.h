#pragma once
// Saki's attacks that are no arts: the back step, and the ground combo of jabs (endless while
// they miss) -> Kick1 after a jab that hit -> Slash2 after a kick that hit.
#include "game/player/ArtAction.h"
#include "game/player/ArtEffects.h"
#include "game/player/PlayerKit.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <optional>

namespace tesk {
class AttackRect;
struct HitRecipe;
} // namespace tesk

namespace tesk::saki_skill {

// A hop backwards without any body rectangle; the frame runs negative during the recovery.
class BackStep final : public ArtAction {
public:
    explicit BackStep(PlayerCharacter& owner) : ArtAction(owner) {}
    void update() override;
    void registerRects() override {}
    void draw(vx::game::Graphics3D& graphics) override;

    Trail trail;

private:
    void recover();
};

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

class Kick1 final : public ArtAction {
public:
    explicit Kick1(PlayerCharacter& owner);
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

    KeptEffect slashEffect;
    vx::SharedPtr<AttackRect> rect;
};

// The big slash pose of Slash2 and the later Slash3.
void drawAttack6(const ArtAction& action, vx::game::Graphics3D& graphics);
// The heavy slash's hit: sparks at the midpoint, hit-stop 10, a shake of 33 for 10 frames; the
// later slashes give their own numbers.
extern const HitRecipe heavySlashHit;

} // namespace tesk::saki_skill
