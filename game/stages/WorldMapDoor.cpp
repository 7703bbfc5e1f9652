#include "game/stages/WorldMapDoor.h"

#if __has_include("game/ui/WorldMapPanel.h")
#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/ui/WorldMapPanel.h"
#else
#include <iostream>
#endif

namespace tesk {

void openWorldMap(GameScene& scene) {
#if __has_include("game/ui/WorldMapPanel.h")
    vx::game::Window::instance().addChild(vx::makeShared<WorldMapPanel>(scene));
#else
    // The world map panel is not built yet: the way out of the base stays closed.
    static_cast<void>(scene);
    static bool told = false;
    if (!told) {
        std::cerr << "world map: not built\n";
        told = true;
    }
#endif
}

} // namespace tesk
