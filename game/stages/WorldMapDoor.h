#pragma once
// Opens the world map over the game; it ends by changing the stage.
#include "engine/core/SharedPtr.h"

namespace vx::game {
class Panel;
} // namespace vx::game

namespace tesk {

class GameScene;

vx::SharedPtr<vx::game::Panel> openWorldMap(GameScene& scene);

} // namespace tesk
