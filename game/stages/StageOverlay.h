#pragma once
// An object of the scene's overlay list that queues an effect the stage keeps (its light or its
// background) after the 3D flush, so it is drawn over the frame's other 3D content. The stage
// outlives it: the scene clears its lists before it replaces the stage.
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"

namespace tesk {

class StageOverlay : public GameObject {
public:
    StageOverlay(GameScene& scene, const vx::SharedPtr<vx::game::EffectPlayback>& effect)
        : GameObject(scene, 0), effect_(&effect) {}

    void step() override {}
    void draw(vx::game::Graphics3D& graphics) override;

private:
    const vx::SharedPtr<vx::game::EffectPlayback>* effect_;
};

// The base's and the grassland's camera light.
class SunShineObject final : public StageOverlay {
public:
    using StageOverlay::StageOverlay;
};

// The cave's background.
class CaveDarkObject final : public StageOverlay {
public:
    using StageOverlay::StageOverlay;
};

} // namespace tesk
