#pragma once
// The game as a run through the real main loop shows it: the front-most panel on the Window and
// the scene of the in-game panel.
#include "engine/game/Window.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"

namespace tesk::test {

inline vx::game::Panel* frontPanel() {
    const auto& children = vx::game::Window::instance().children();
    return children.empty() ? nullptr : children.back().get();
}

// The scene of the game panel on the Window; null before it exists.
inline GameScene* runningScene() {
    for (const auto& child : vx::game::Window::instance().children()) {
        if (auto* game = dynamic_cast<GamePanel*>(child.get())) {
            return game->scene();
        }
    }
    return nullptr;
}

} // namespace tesk::test
