#pragma once
// The worm of the cave: it crawls or rests while no heroine is near; once awake it crawls
// towards her at random speeds for random spans and, when she is close, may hop at her.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ImageResourceManager.h"

#include <cstdint>

namespace tesk {
namespace enemy {

struct WormImage {
    enum : std::int32_t { sheet, portrait, count };
};

// The worm's two images; it has no sounds of its own.
class WormResource final : public ImageResourceManager<WormImage, WormImage::count>,
                           public SingleResource<WormResource> {
public:
    WormResource();
};

class Worm final : public Enemy {
public:
    Worm(GameScene& scene, float x, float y, std::int32_t layer);

    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override { return 75.0f; }
    float getBodyHeight() const override { return 60.0f; }
    std::int32_t getKind() const override { return EnemyKind::worm; }
    // Replaced by the same frame's decision; only the hop's start sound remains.
    void onActivate() override;
    float getActivationRadius() const override { return 400.0f; }

    float attackRange = 200.0f;
    vx::SharedPtr<vx::game::AnimationImage> crawlAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<WormResource> resource;

public:
    void decide() override;

private:
    void defeatSteps() override;
    void advanceAnimations() override;
};

} // namespace enemy

namespace worm_skill {

// Stands still, hops forwards in frame 60 and hurts with its whole body while airborne; 90 frames.
class Tackle final : public EnemySkill {
public:
    Tackle(Enemy& owner, vx::SharedPtr<vx::game::AnimationImage> crawlAnimation);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;
    vx::SharedPtr<vx::game::AnimationImage> crawlAnimation; // the worm's own
    vx::SharedPtr<vx::game::Image> sheet;

private:
    bool hopping() const;
};

} // namespace worm_skill

} // namespace tesk
