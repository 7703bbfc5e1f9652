#pragma once
// The cave: fifteen layers in one model, a dark background that travels with the camera, four
// kinds of enemies from spawners and six old coins.
#include "engine/core/SharedPtr.h"
#include "game/scene/Stage.h"

namespace vx::game {
class EffectPlayback;
class FileModel;
} // namespace vx::game

namespace tesk {

class CaveStage final : public Stage {
public:
    explicit CaveStage(GameScene& scene);
    ~CaveStage() override;

    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    vx::SharedPtr<vx::game::FileModel> model;
    vx::SharedPtr<vx::game::EffectPlayback> backgroundEffect;

private:
    void placeObjects();
};

} // namespace tesk
