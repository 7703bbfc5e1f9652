#pragma once
// An enemy that stays where it was put and records every hit on its body rectangle (kind 2, of a
// chosen size and level): the frame, the damage after the combo rate and what the attack carried.
#include "game/scene/FightingCharacter.h"
#include "game/scene/LocalRect.h"

#include <cstdint>
#include <vector>

namespace tesk {
class DefenceRect;
}

namespace tesk::test {

struct RecordedHit {
    std::int32_t frame; // the scene's play frames
    std::int32_t damage; // hp lost
    std::uint8_t reactionType;
    std::int32_t stunFrames;
    std::int32_t comboFrames;
    float knockX;
    float knockY;
    WorldRect attack;
};

class PinnedEnemy final : public FightingCharacter {
public:
    // Centred at (px, py); the body rectangle is w x h around the centre.
    PinnedEnemy(GameScene& scene, float px, float py, float w = 64.0f, float h = 128.0f, std::int32_t level = 0,
                std::int32_t layer = 0);
    ~PinnedEnemy() override;

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D&) override {}

    std::vector<RecordedHit> hits;

private:
    float homeX_;
    float homeY_;
    vx::SharedPtr<DefenceRect> body_;
};

} // namespace tesk::test
