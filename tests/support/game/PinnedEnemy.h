#pragma once
// A target that stays where it is put: an enemy-side defence rectangle of a chosen size and level,
// very many hit points, no movement and no knock-back; it records every attack that strikes it
// and takes it (so its combo timer runs as a real enemy's would).
#include "game/scene/FightingCharacter.h"
#include "game/scene/LocalRect.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>
#include <vector>

namespace tesk {
class DefenceRect;
} // namespace tesk

namespace tesk::test {

struct ReceivedHit {
    std::int32_t playFrame;
    std::int32_t power; // after the attacker's rate
    std::uint8_t reaction;
    std::int32_t stun;
    std::int32_t combo;
    float knockX;
    float knockY;
    WorldRect attack;
};

class PinnedEnemy final : public FightingCharacter {
public:
    // Centred on (x, y), w x h, on the layer.
    PinnedEnemy(GameScene& scene, std::int32_t layer, float x, float y, float w = 80.0f, float h = 160.0f,
                std::int32_t level = 0);

    void step() override {}
    void update() override {}
    void registerRects() override;
    void draw(vx::game::Graphics3D&) override {}

    std::vector<ReceivedHit> hits;
    vx::SharedPtr<DefenceRect> rect;
};

} // namespace tesk::test
