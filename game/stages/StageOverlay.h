#pragma once
// An object of the scene's overlay list that queues an effect the stage keeps (its light or its
// background) after the 3D flush, so it is drawn over the frame's other 3D content. The stage is
// the effect's one owner: the overlay holds it weakly, and once the stage has gone it draws
// nothing and leaves the list, whatever the order of teardown.
#include "engine/core/SharedPtr.h"
#include "game/scene/GameObject.h"

namespace tesk {

class StageOverlay : public GameObject {
public:
    StageOverlay(GameScene& scene, const vx::SharedPtr<vx::game::EffectPlayback>& effect)
        : GameObject(scene, 0), effect_(effect) {}

    void step() override;
    void draw(vx::game::Graphics3D& graphics) override;

private:
    vx::WeakPtr<vx::game::EffectPlayback> effect_;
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
