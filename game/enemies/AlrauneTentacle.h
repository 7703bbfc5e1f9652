#pragma once
// A vine the alraune calls up at her feet and flings aside. It creeps towards the heroine, faster
// the later its slot, and lashes at her; below half its hit points half of its lashes bounce her.
// It vanishes with the alraune.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct AlrauneTentacleImage {
    enum : std::int32_t { sheet, portrait, count };
};
struct AlrauneTentacleSE {
    enum : std::int32_t { bubble, count };
};

class AlrauneTentacleResource final
    : public ResourceManager<AlrauneTentacleImage, AlrauneTentacleImage::count, void, 0, AlrauneTentacleSE,
                             AlrauneTentacleSE::count>,
      public SingleResource<AlrauneTentacleResource> {
public:
    AlrauneTentacleResource();
};

class AlrauneTentacle final : public Enemy {
public:
    static constexpr std::int32_t hitPoints = 300;

    AlrauneTentacle(GameScene& scene, float x, float y, std::int32_t layer);
    ~AlrauneTentacle() override;

    // The fling of its first two frames, then the skeleton.
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override { return 70.0f; }
    float getBodyHeight() const override { return 105.0f; }
    std::int32_t getKind() const override { return EnemyKind::boss; }
    float getActivationRadius() const override { return 1000.0f; }
    void decide() override;

    // Its walking speed: 2.0 in slot 0, 0.4 more per slot.
    float slotSpeed() const;

    std::int32_t frameCount = 0;
    std::int32_t slotIndex = 0;
    std::int32_t attackCountdown = 0;
    vx::SharedPtr<vx::game::AnimationImage> idleAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<AlrauneTentacleResource> resource;

private:
    void fling();
    void wander();
    void fightClose();

    void defeatSteps() override;
    void advanceAnimations() override;
};

namespace alraune_tentacle_skill {

// A lash in front in frames 12..19 of 24; the hit memory lasts the whole lash.
class Lash : public EnemySkill {
public:
    static constexpr std::int32_t firstFrame = 12;
    static constexpr std::int32_t lastFrame = 19;
    static constexpr std::int32_t endFrame = 24;

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;

protected:
    Lash(Enemy& owner, std::uint8_t reactionType);
};

class Haunt final : public Lash {
public:
    explicit Haunt(Enemy& owner);
};

// The lash that bounces the heroine off a wall.
class Haunt2 final : public Lash {
public:
    explicit Haunt2(Enemy& owner);
};

} // namespace alraune_tentacle_skill

} // namespace tesk
