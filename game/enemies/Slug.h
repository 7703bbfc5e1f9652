#pragma once
// The slug of the cave: the armoured crawler. Hits do not stop it while its armour lasts; it
// crawls towards a heroine it has noticed and lunges forwards to grab and drain her.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBinding.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct SlugImage {
    enum : std::int32_t { sheet, portrait, count };
};
// Loaded with the set; the slug plays common sounds only.
struct SlugSE {
    enum : std::int32_t { bubble, hit, count };
};

class SlugResource final
    : public ResourceManager<SlugImage, SlugImage::count, void, 0, SlugSE, SlugSE::count>,
      public SingleResource<SlugResource> {
public:
    SlugResource();
};

class Slug final : public Enemy {
public:
    Slug(GameScene& scene, float x, float y, std::int32_t layer);

    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override { return 180.0f; }
    float getBodyHeight() const override { return 130.0f; }
    std::int32_t getKind() const override { return EnemyKind::slug; }
    float getActivationRadius() const override { return 400.0f; }

    std::int32_t attackCountdown = 0;
    std::int32_t lastIdleChoice = 2;
    vx::SharedPtr<vx::game::AnimationImage> walkAnimation;
    vx::SharedPtr<vx::game::Image> hurtImage;
    vx::SharedPtr<SlugResource> resource;

public:
    void decide() override;

private:
    void defeatSteps() override;
    void advanceAnimations() override;
};

namespace slug_skill {

// A surging crawl, two slow-fast cycles per walk.
class SlugWalk final : public EnemySkill {
public:
    SlugWalk(Enemy& owner, std::int32_t duration, float speed)
        : EnemySkill(owner), duration(duration), speed(speed) {}
    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    std::int32_t duration;
    float speed;
};

// The lunge: step back, crawl forwards at 4 with a grab box in front while on the ground, brake;
// 132 frames.
class BindWalk final : public EnemySkill {
public:
    explicit BindWalk(Enemy& owner);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;
};

class Binding final : public EnemyBinding {
public:
    Binding(Enemy& owner, PlayerCharacter& heroine);
    void draw(vx::game::Graphics3D& graphics) override;
};

} // namespace slug_skill

} // namespace tesk
