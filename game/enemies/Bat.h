#pragma once
// The bat of the cave: it floats, drifts while no heroine is near, and once awake alternates a
// flight to a point beside and above her with a bite that rises, dives at her and homes in.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct BatImage {
    enum : std::int32_t { sheet, portrait, count };
};
struct BatSE {
    enum : std::int32_t { dive, rise, count };
};

class BatResource final : public ResourceManager<BatImage, BatImage::count, void, 0, BatSE, BatSE::count>,
                          public SingleResource<BatResource> {
public:
    BatResource();
};

class Bat final : public Enemy {
public:
    Bat(GameScene& scene, float x, float y, std::int32_t layer);

    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override;
    float getBodyHeight() const override;
    std::int32_t getKind() const override { return EnemyKind::bat; }
    void onActivate() override { approach(); }
    float getActivationRadius() const override;

    // A straight flight at 3 px per frame to 400 px beside the heroine (on the bat's side) and
    // 100 px above her; nothing when already there or before the layer is awake.
    void approach();

    float attackRange = 500.0f;
    vx::SharedPtr<vx::game::AnimationImage> flightAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<BatResource> resource;
    bool attackedLast = false;

public:
    void decide() override;

private:
    void defeatSteps() override;
    void advanceAnimations() override;
};

namespace bat_skill {

// 90 frames: rise towards her in 20..30, dive at her in 35, home in 40..60, bite in 46..60.
class Bite final : public EnemySkill {
public:
    Bite(Enemy& owner, vx::SharedPtr<vx::game::AnimationImage> flightAnimation);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;
    vx::SharedPtr<vx::game::Image> sheet;
    vx::SharedPtr<vx::game::AnimationImage> flightAnimation; // the bat's own, advanced here too
};

} // namespace bat_skill

} // namespace tesk
