#pragma once
// The grassland, where a new game begins: three layers with their models, slimes from spawners,
// the tutorial pages along the way, one item, and the trigger of the first story event at its end.
#include "engine/core/SharedPtr.h"
#include "game/scene/Stage.h"

#include <array>

namespace vx::game {
class EffectPlayback;
class FileModel;
} // namespace vx::game

namespace tesk {

class GrassyStage final : public Stage {
public:
    explicit GrassyStage(GameScene& scene);
    ~GrassyStage() override;

    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::array<vx::SharedPtr<vx::game::FileModel>, 3> layerModels; // of layer files 1, 2, 3
    vx::SharedPtr<vx::game::FileModel> groundModel, skyModel, treeModel, cloudModel;
    vx::SharedPtr<vx::game::EffectPlayback> stageLight;

private:
    void placeObjects();
};

} // namespace tesk
