#pragma once
// The plant boss of the woods. She keeps near her spawn point: from afar she creeps towards a
// heroine and now and then raises a rolling rock under her; close by she lashes with a vine or
// calls tentacles to her side, and below a third of her hit points she also grabs and drains.
// Her first defeat starts the woods' closing event, a later one the trip back to the base.
#include "game/enemies/Enemy.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>

namespace tesk {

class AlrauneTentacle;

struct AlrauneImage {
    enum : std::int32_t { sheet, bindSheet, portrait, count };
};
struct AlrauneSE {
    enum : std::int32_t { bubble, count };
};

class AlrauneResource final
    : public ResourceManager<AlrauneImage, AlrauneImage::count, void, 0, AlrauneSE, AlrauneSE::count>,
      public SingleResource<AlrauneResource> {
public:
    AlrauneResource();
};

// The tentacles she called, by slot; a slot whose tentacle is gone is reused.
class AlrauneSharedData {
public:
    static constexpr std::int32_t maxTentacles = 5;

    std::int32_t countLiveTentacles() const;
    // The first used slot whose tentacle is gone or dead; tentacleCount when none is.
    std::int32_t findDeadTentacle() const;
    // Takes the next slot; a sixth is a programming error.
    void addTentacle(vx::WeakPtr<AlrauneTentacle> tentacle);
    // Registers a new tentacle in a dead slot or the next one, and returns the slot.
    std::int32_t place(const vx::SharedPtr<AlrauneTentacle>& tentacle);
    // Every live tentacle vanishes at the next purge, without drops.
    void killTentacles();

    std::array<vx::WeakPtr<AlrauneTentacle>, maxTentacles> tentacles;
    std::int32_t tentacleCount = 0;

private:
    static bool isLive(const vx::WeakPtr<AlrauneTentacle>& entry);
};

class Alraune final : public Enemy {
public:
    static constexpr std::int32_t hitPoints = 2600;
    static constexpr std::int32_t invulnerableAfterLaunch = 60;
    static constexpr std::int32_t defeatDelay = 180; // frames to the event or the trip home
    static constexpr std::int32_t closingEvent = 9;
    static constexpr std::size_t clearedFlag = 1; // progress flag of her first defeat

    Alraune(GameScene& scene, float x, float y, std::int32_t layer);
    ~Alraune() override;

    // A combo that ran out resting at 0 leaves her invulnerable for a while; then the skeleton.
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override { return 105.0f; }
    float getBodyHeight() const override { return 105.0f; }
    std::int32_t getKind() const override { return EnemyKind::boss; }
    float getActivationRadius() const override { return 1000.0f; }
    void decide() override;

    std::int32_t frameCount = 0;
    std::int32_t attackCountdown = 0;
    vx::SharedPtr<vx::game::AnimationImage> idleAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<AlrauneResource> resource;
    vx::SharedPtr<AlrauneSharedData> sharedData;

private:
    // The phases of her decision.
    void wander();
    void approach(float dx);
    void fightClose();

    void defeatSteps() override;
    void advanceAnimations() override;
    bool skillDrawsBody() const;
};

} // namespace tesk
