// The settings screen from the title and the in-game menu from a running game, through start-up and
// the real main loop on OpenGL with scripted keys: the title's settings entry opens the settings
// screen and Cancel returns to the title; the Menu key opens the menu over the paused game, and its
// settings entry opens the settings screen in front of it. The screens are saved as PNG under the
// build folder for a person to look at.
#include "engine/core/MakeShared.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "game/front/TitlePanel.h"
#include "game/scene/GamePanel.h"
#include "game/scene/Screen.h"
#include "game/ui/ConfigPanel.h"
#include "game/ui/MenuPanel.h"
#include "platform/sys/Utf.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tesk::test::findPanel;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::game::Window;

constexpr std::uint8_t down = 208, enter = 28, backSpace = 14, menuKey = 16;

template <class T>
T* front() {
    const auto& panels = Window::instance().children();
    return panels.empty() ? nullptr : dynamic_cast<T*>(panels.back().get());
}

struct Seen {
    bool settingsOverTitle = false;
    bool titleAgain = false;
    std::uint64_t menuPass = 0;
    int framesAtMenu = -1;
    int framesLater = -1;
    int menuCursor = -1;
    bool settingsOverMenu = false;
};

TEST(MenuScreens, TitleSettingsAndTheInGameMenuOnOpenGL) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, vx::test::GraphicsBackend::openGL);
        auto& harness = game.harness;
        game.keys.hold(130, {down});
        game.keys.hold(132, {enter});
        game.keys.hold(160, {backSpace});
        std::map<std::uint64_t, std::string> shots = {{155, "settings.png"}};
        std::map<std::uint64_t, std::vector<std::uint32_t>> frames;
        vx::SharedPtr<tesk::GamePanel> gamePanel;
        Seen seen;
        const ScopedListener script(vx::game::Application::instance().frameStartListeners(), [&] {
            const std::uint64_t pass = harness.pass();
            if (pass == 150) {
                seen.settingsOverTitle =
                    front<tesk::ConfigPanel>() != nullptr && findPanel<tesk::TitlePanel>() != nullptr &&
                    findPanel<tesk::TitlePanel>()->cursor() == tesk::TitlePanel::settings;
            } else if (pass == 185) {
                seen.titleAgain = front<tesk::TitlePanel>() != nullptr;
                gamePanel = vx::makeShared<tesk::GamePanel>(2);
                tesk::replaceScreens(gamePanel);
            } else if (pass == 200) {
                // The new game's opening scene and fade are not what this test looks at.
                tesk::test::closeAllBut(gamePanel.get());
            } else if (pass > 200 && seen.menuPass == 0) {
                if (findPanel<tesk::MenuPanel>() != nullptr) {
                    seen.menuPass = pass;
                    seen.framesAtMenu = gamePanel->scene()->playFrames;
                    shots[pass + 15] = "main_menu.png";
                    for (std::uint64_t k = 0; k < 6; ++k) {
                        game.keys.hold(pass + 20 + 2 * k, {down});
                    }
                    game.keys.hold(pass + 34, {enter});
                    shots[pass + 60] = "menu_settings.png";
                } else if (pass % 10 == 5) {
                    game.keys.hold(pass + 1, {menuKey});
                }
            } else if (seen.menuPass != 0 && pass == seen.menuPass + 60) {
                seen.framesLater = gamePanel->scene()->playFrames;
                seen.menuCursor =
                    findPanel<tesk::MenuPanel>() ? findPanel<tesk::MenuPanel>()->mainMenu.cursor : -1;
                seen.settingsOverMenu = front<tesk::ConfigPanel>() != nullptr;
            }
        });
        const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
            if (shots.contains(harness.pass())) {
                vx::game::GraphicManager::instance().device()->readBackBuffer(frames[harness.pass()]);
            }
        });
        harness.run(400);
        EXPECT_TRUE(seen.settingsOverTitle);
        EXPECT_TRUE(seen.titleAgain);
        ASSERT_NE(seen.menuPass, 0u);
        // The game stands still behind the menu.
        EXPECT_EQ(seen.framesLater, seen.framesAtMenu);
        EXPECT_EQ(seen.menuCursor, tesk::MenuPanel::settings);
        EXPECT_TRUE(seen.settingsOverMenu);
        fs::create_directories(VX_SCREENSHOT_DIR);
        for (const auto& [pass, name] : shots) {
            const std::vector<std::uint32_t>& pixels = frames[pass];
            ASSERT_EQ(pixels.size(), 800u * 600u) << name;
            tesk::test::saveScreenshot(name, pixels);
        }
    });
}

} // namespace
