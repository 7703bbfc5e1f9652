#pragma once
// A mana orb of a defeated enemy: it bursts out in a random direction for 40 frames, then homes
// in on the current heroine faster and faster and, on reaching her, adds its value to the mana.
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

class ManaObject final : public GameObject {
public:
    // Draws angle, speed, homingStart, wobbleX and wobbleZ from the scene in that order.
    ManaObject(GameScene& scene, std::int32_t layer, float x, float y, std::int32_t value);

    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // The common effect and scale of an orb of that value, and the sound of its pickup.
    struct Look {
        std::int32_t effect;
        float scale; // 0: the effect keeps its own
        std::int32_t pickupSE;
    };
    static Look lookOf(std::int32_t value);

    vx::SharedPtr<vx::game::EffectPlayback> playback;
    float x, y, z;
    float angle;
    float speed;
    std::int32_t age = 0;
    std::int32_t value;
    std::int32_t flyOutFrames = 40;
    std::int32_t homingStart;
    float wobbleX;
    float wobbleZ;

private:
    void flyOut();
    // False when the orb reached the heroine this step.
    bool home();
    void pickUp();
};

} // namespace tesk
