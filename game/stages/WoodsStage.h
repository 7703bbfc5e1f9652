#pragma once
// The woods: nine layers with a model each, fog that travels with the camera, seven items, birds,
// slimes and worms from spawners, the opening event of the first visit, the trigger before the
// boss, and the Alraune, who comes with her own music once the heroine passes x 29000.
#include "engine/core/SharedPtr.h"
#include "game/scene/Stage.h"

#include <array>
#include <cstdint>

namespace vx::game {
class EffectPlayback;
class FileModel;
} // namespace vx::game

namespace tesk {

class WoodsStage final : public Stage {
public:
    static constexpr float bossLine = 29000.0f;
    static constexpr std::int32_t arenaLayer = 6;

    explicit WoodsStage(GameScene& scene);
    ~WoodsStage() override;

    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    // The layer models drawn for a heroine on the layer: entries 0 .. the result (files 1 ..
    // result + 1); the ones nearer the camera than two layers in front of her are left out.
    static std::int32_t lastDrawnModel(std::int32_t heroineLayer);

    // -1 until the heroine passes bossLine, then the frames left; 0 once the boss is made.
    std::int32_t bossCountdown = -1;
    std::array<vx::SharedPtr<vx::game::FileModel>, 9> layerModels; // entry k: file k + 1
    vx::SharedPtr<vx::game::FileModel> backgroundModel, treeModel;
    vx::SharedPtr<vx::game::EffectPlayback> fogEffect;

private:
    void loadModels();
    void placeObjects();
    void countDownToBoss();
};

} // namespace tesk
