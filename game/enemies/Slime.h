#pragma once
// The slimes: the green one of the grassland (Slime<0>) and the red one of the cave (Slime<1>).
// They wander while no heroine is near, hop towards her within 400 px and leap at her from
// close by; the red one mostly tries to grab and hold her. Below 30 % of their hit points both
// may charge with a stronger leap.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBinding.h"
#include "game/enemies/EnemySkill.h"
#include "game/enemies/SingleResource.h"
#include "game/scene/ResourceManager.h"

#include <cstdint>

namespace tesk {

struct SlimeImage {
    enum : std::int32_t {
        greenSheet,
        unused1,
        greenPortrait,
        redSheet,
        redSera,
        redSaki,
        unused6,
        redPortrait,
        count
    };
};
struct SlimeSE {
    enum : std::int32_t { leap, strongHit, count };
};

class SlimeResource final
    : public ResourceManager<SlimeImage, SlimeImage::count, void, 0, SlimeSE, SlimeSE::count>,
      public SingleResource<SlimeResource> {
public:
    SlimeResource();
};

template <int N>
class Slime final : public Enemy {
public:
    Slime(GameScene& scene, float x, float y, std::int32_t layer);

    void draw(vx::game::Graphics3D& graphics) override;
    float getBodyWidth() const override;
    float getBodyHeight() const override;
    std::int32_t getKind() const override;
    float getActivationRadius() const override;

    std::int32_t attackCountdown = 0;
    std::int32_t lastIdleChoice = 2;
    vx::SharedPtr<vx::game::AnimationImage> animation;
    vx::SharedPtr<vx::game::Image> hitImage;
    vx::SharedPtr<SlimeResource> resource;

public:
    void decide() override;

private:
    void defeatSteps() override;
    void advanceAnimations() override;
    void attack();
};

namespace slime_skill {

// The leap of Tackle and TryBind: crouch, leap in frame 15, hurt while airborne in 15..24.
class Leap : public EnemySkill {
public:
    void update() override;
    void registerRects() override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;

protected:
    Leap(Enemy& owner, const AttackSpec& spec, AttackRect::Callback onHit);
};

class Tackle final : public Leap {
public:
    explicit Tackle(Enemy& owner);
};

// The leap as a grab attempt.
class TryBind final : public Leap {
public:
    explicit TryBind(Enemy& owner);
};

// The strong leap: aim, crouch, charge, dash in frames 47..51.
class Tackle2 final : public EnemySkill {
public:
    explicit Tackle2(Enemy& owner);
    void update() override;
    void registerRects() override;

    std::int32_t frame = 0;
    vx::SharedPtr<AttackRect> attackRect;
};

// A hopping walk: one slow-fast-slow cycle between 2/3 and 4/3 of the speed.
class SlimeWalk final : public EnemySkill {
public:
    SlimeWalk(Enemy& owner, std::int32_t duration, float speed)
        : EnemySkill(owner), duration(duration), speed(speed) {}
    void update() override;

    std::int32_t count = 0;
    std::int32_t duration;
    float speed;
};

// The red slime's hold; it draws the slime and the heroine as one picture.
class Binding final : public EnemyBinding {
public:
    Binding(Enemy& owner, PlayerCharacter& heroine);
    void draw(vx::game::Graphics3D& graphics) override;
};

} // namespace slime_skill

extern template class Slime<0>;
extern template class Slime<1>;

} // namespace tesk
