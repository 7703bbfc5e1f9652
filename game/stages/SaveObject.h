#pragma once
// The base's save point. The current heroine coming within 100 pixels on its layer saves the game;
// the chime and the burst follow only a save that succeeded, and the point then stays quiet until
// she has been more than 500 pixels away (on any layer). A failed save leaves it armed.
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

class SaveObject final : public GameObject {
public:
    static constexpr float saveDistanceSquared = 10000.0f;   // 100 px
    static constexpr float rearmDistanceSquared = 250000.0f; // 500 px

    SaveObject(GameScene& scene, float x, float y, std::int32_t layer)
        : GameObject(scene, layer), x(x), y(y) {}

    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::EffectPlayback> idleEffect; // from the first step
    float x, y;
    float depth = 0.0f; // of the layer, from the first step
    bool armed = true;

private:
    void save();
};

} // namespace tesk
