#pragma once
// The bird of the woods: it floats, drifts while no heroine is near, and once awake alternates
// a dive (rise towards her, then plunge) with a retreat that climbs in flaps until it is far
// enough and high enough above her for the next dive.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct BirdImage {
    enum : std::int32_t { sheet, portrait, count };
};
struct BirdSE {
    enum : std::int32_t { plunge, rise, count };
};

class BirdResource final
    : public ResourceManager<BirdImage, BirdImage::count, void, 0, BirdSE, BirdSE::count>,
      public SingleResource<BirdResource> {
public:
    BirdResource();
};

class Bird final : public Enemy {
public:
    Bird(GameScene& scene, float x, float y, std::int32_t layer);

    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override;
    float getBodyHeight() const override;
    std::int32_t getKind() const override { return EnemyKind::bird; }
    float getActivationRadius() const override;

    std::int32_t lastIdleChoice = 2;
    vx::SharedPtr<vx::game::AnimationImage> flightAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<BirdResource> resource;
    bool attackedLast = false;

public:
    void decide() override;

private:
    void defeatSteps() override;
    void advanceAnimations() override;
};

namespace bird_skill {

// 90 frames: rise in 20..30, plunge in 35..39, hurt in 35..48 while airborne.
class Tackle final : public EnemySkill {
public:
    Tackle(Enemy& owner, vx::SharedPtr<vx::game::AnimationImage> flightAnimation);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;
    vx::SharedPtr<vx::game::Image> diveImage;
    vx::SharedPtr<vx::game::AnimationImage> flightAnimation; // the bird's own, advanced here too
};

// Keeps 350..400 px away horizontally and climbs in flaps until more than 350 px away and 120 px
// above her; gives up after maxFrames (under a ceiling it could never get there).
class TakeDistance final : public EnemySkill {
public:
    static constexpr std::int32_t maxFrames = 300;

    explicit TakeDistance(Enemy& owner) : EnemySkill(owner) {}
    void update() override;

    std::int32_t frame = 0;
    float climbSpeed = 0.0f;
};

} // namespace bird_skill

} // namespace tesk
