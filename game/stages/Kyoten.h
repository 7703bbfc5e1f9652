#pragma once
// The heroines' base: one layer, its scenery, the save point and the exit to the world map on the
// left. The boss variant has neither; two walls close an arena instead, and the Mill enters after
// a short pause with its own music.
#include "engine/core/SharedPtr.h"
#include "game/scene/Stage.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
class FileModel;
class Panel;
} // namespace vx::game

namespace tesk {

class Kyoten final : public Stage {
public:
    static constexpr float exitX = 3800.0f;
    static constexpr std::int32_t bossFrame = 260;
    static constexpr std::int32_t returnWingItem = 38;

    Kyoten(GameScene& scene, bool bossVariant);
    ~Kyoten() override;

    void update() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool bossVariant;
    std::int32_t frameCounter = 0;
    vx::SharedPtr<vx::game::FileModel> model;
    vx::SharedPtr<vx::game::EffectPlayback> stageLight;

private:
    void addArenaWalls();
    void placeObjects();
    void checkExit();

    // The map the exit opened, so that it opens once while it lasts.
    vx::WeakPtr<vx::game::Panel> worldMap;
};

using KyotenStage = Kyoten;

} // namespace tesk
