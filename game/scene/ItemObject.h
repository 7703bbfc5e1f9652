#pragma once
// An item a stage places in the world: it shows its effect on its layer and is picked up by the
// current heroine walking to within 80 pixels of it on the same layer.
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

class ItemObject final : public GameObject {
public:
    ItemObject(GameScene& scene, float x, float y, std::int32_t layer, std::int32_t itemId);

    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::EffectPlayback> playback; // from the first step
    float x, y;
    float depth = 0.0f; // of the layer, from the first step
    std::int32_t itemId;

private:
    void pickUp();
};

} // namespace tesk
