/*
 * Creates the map panel, adds it to the window and returns the same shared pointer for the caller
 * to keep or compare.
 */
#include "game/stages/WorldMapDoor.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/ui/WorldMapPanel.h"

namespace tesk {

vx::SharedPtr<vx::game::Panel> openWorldMap(GameScene& scene) {
    vx::SharedPtr<vx::game::Panel> map = vx::makeShared<WorldMapPanel>(scene);
    vx::game::Window::instance().addChild(map);
    return map;
}

} // namespace tesk
