#pragma once
// The body of a downed heroine: falls, lies and (in watch mode) can be juggled, drags her position
// along and goes as soon as her HP is above 0 again.
#include "game/scene/FightingCharacter.h"

#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>

namespace vx::game {
class AnimationImage;
} // namespace vx::game

namespace tesk {

class DefenceRect;
class PlayerCharacter;

class PlayerDeadEffect final : public FightingCharacter {
public:
    explicit PlayerDeadEffect(PlayerCharacter& heroine);
    ~PlayerDeadEffect() override;

    void update() override;
    void registerRects() override;
    // Half the damage reaches the heroine's HP.
    void applyDamage(std::int32_t damage) override;
    void draw(vx::game::Graphics3D& graphics) override;

    PlayerCharacter* heroine; // borrowed: the scene keeps both
    vx::SharedPtr<DefenceRect> bodyRect;
    // Rising, tumbling, falling, bounce.
    std::array<vx::SharedPtr<vx::game::AnimationImage>, 4> animations{};
    bool wasBound = false;

private:
    void onAttacked(const AttackRect& attack);
    vx::SharedPtr<vx::game::Image> pose() const;
    vx::SharedPtr<vx::game::Image> lyingCell_;
    vx::SharedPtr<vx::game::Image> stunnedCell_;
};

} // namespace tesk
