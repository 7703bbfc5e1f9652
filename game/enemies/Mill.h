#pragma once
// The boss fought at the base. Idle on the ground it picks by the heroine's distance: close by a
// four-blow combo or a smash (rarely a back step, and after a rush below half health a special
// pose); at middle range a rush or the fire spell; far away mostly the fire spell. Beaten, it
// stays where it fell, unhittable, the music fades and the event scene follows.
#include "game/enemies/Enemy.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct MillImage {
    enum : std::int32_t { sheet0, sheet1, portrait, count };
};
struct MillEffect {
    enum : std::int32_t { spellFire, spellIce, spellThunder, actFire1, actFire2, actFire3, count };
};
struct MillSE {
    enum : std::int32_t { swing, chant, release, count };
};

// Its sounds take the volume from the caller.
class MillResource final : public ResourceManager<MillImage, MillImage::count, MillEffect, MillEffect::count,
                                                  MillSE, MillSE::count>,
                           public SingleResource<MillResource> {
public:
    MillResource();
};

class Mill final : public Enemy {
public:
    static constexpr std::int32_t hitPoints = 1000;
    static constexpr std::int32_t firstDecisionFrame = 81;
    static constexpr std::int32_t endingEvent = 4;
    static constexpr std::int32_t endingDelay = 240;

    // The action last chosen.
    enum Action : std::int32_t {
        none = 0,
        successive = 1,
        smash = 2,
        backStep = 3,
        rush = 4,
        special = 5,
        spellFire = 10,
        spellThunder = 11
    };

    Mill(GameScene& scene, float x, float y, std::int32_t layer);
    ~Mill() override;

    // Once beaten it only keeps itself unhittable; otherwise the skeleton.
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override { return 105.0f; }
    float getBodyHeight() const override { return 105.0f; }
    std::int32_t getKind() const override { return EnemyKind::boss; }
    float getActivationRadius() const override { return 1000.0f; }
    void decide() override;

    // A 256 x 128 cell of a sheet centred on the Mill, mirrored by its facing.
    void drawPose(vx::game::Graphics3D& graphics, std::int32_t sheet, SheetCell cell) const;

    std::int32_t frame = 0;
    std::int32_t countdown = 0;
    std::int32_t lastAction = none;
    bool defeated = false;
    vx::SharedPtr<vx::game::AnimationImage> idleAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<MillResource> resource;

private:
    // The phases of its decision.
    void roam();
    void fightClose();
    void fightMiddle(float dx);
    void fightFar();
    // Counts the countdown down, or restarts a spent one in [low, high]; true when it ran out.
    bool countdownDue(std::int32_t low, std::int32_t high);
    void start(vx::SharedPtr<EnemySkill> next, Action action);

    // The rewards once, then the unhittable stand.
    void fall();
    void defeatSteps() override;
    void advanceAnimations() override;
    bool skillDrawsBody() const;
};

} // namespace tesk
