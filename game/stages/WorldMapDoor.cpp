#include "game/stages/WorldMapDoor.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/ui/WorldMapPanel.h"

namespace tesk {

void openWorldMap(GameScene& scene) {
    vx::game::Window::instance().addChild(vx::makeShared<WorldMapPanel>(scene));
}

} // namespace tesk
