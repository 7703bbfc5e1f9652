#pragma once
// What the menu screens' tests share: the menu sounds as the recording output logs them, and keys
// pressed in one frame.
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/Window.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/MenuPanel.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"

#include <string>
#include <utility>
#include <vector>

namespace tesk::test {

inline const std::string cursorSound = "data/se/menu_cursor.wav";
inline const std::string enterSound = "data/se/menu_enter.wav";
inline const std::string cancelSound = "data/se/menu_cancel.wav";
inline const std::string ngSound = "data/se/menu_ng.wav";
inline const std::string paperSound = "data/se/paper.wav";

// The sounds played since the last take.
inline std::vector<std::string> takeSounds() {
    return GameWorld::instance().sound.takeFiles();
}

inline MenuKeys press(std::initializer_list<UIKey> keys) {
    return MenuKeys::press(keys);
}

// Whether a panel of type T is on the Window after the tree update of one main-loop pass.
template <class T>
bool joinsTheWindow(SceneHarness& harness) {
    struct Probe final : vx::game::FrameListener {
        bool seen = false;
        void onFrame() override {
            for (const auto& panel : vx::game::Window::instance().children()) {
                seen = seen || dynamic_cast<const T*>(panel.get()) != nullptr;
            }
        }
    } probe;
    vx::game::Application::instance().lateUpdateListeners().add(&probe);
    harness.run(1);
    vx::game::Application::instance().lateUpdateListeners().remove(&probe);
    return probe.seen;
}

inline void idle(MenuPanel& menu, int frames) {
    for (int i = 0; i < frames; ++i) {
        menu.step({});
    }
}

// A menu with the sub-menu of entry handed the input, past both fades, sounds taken. prepare runs
// on the scene (of setup) before the menu is made.
struct OpenSubMenu {
    SceneHarness harness;
    vx::SharedPtr<MenuPanel> menu;

    template <class Prepare>
    OpenSubMenu(std::int32_t entry, Prepare prepare, SceneSetup setup = {}) : harness(std::move(setup)) {
        prepare(harness.scene());
        menu = vx::makeShared<MenuPanel>(harness.scene());
        idle(*menu, MenuPanel::fadeFrames);
        menu->mainMenu.cursor = entry;
        menu->step(press({UIKey::Decide}));
        idle(*menu, MenuPanel::fadeFrames);
        takeSounds();
    }
    explicit OpenSubMenu(std::int32_t entry) : OpenSubMenu(entry, [](GameScene&) {}) {}

    void step(const MenuKeys& keys) { menu->step(keys); }
};

} // namespace tesk::test
