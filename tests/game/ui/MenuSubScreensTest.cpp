// Every screen of the in-game menu through start-up and the real main loop on OpenGL with scripted
// keys: the item, equipment, arts, development (with its tree) and map screens and the manual,
// each entered from the main menu and left with Cancel. The screens are saved as PNG under the
// build folder for a person to look at.
#include "engine/core/MakeShared.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "game/scene/GamePanel.h"
#include "game/scene/Screen.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/TutorialPanel.h"
#include "platform/sys/Utf.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::game::Window;

// Opens the menu over a running game and works down its entries, taking one picture inside each
// screen. The frame-start callback sets up the game and waits for the menu, then books the later
// keys and shot passes in one go, counted from the pass where the menu was found. The post-draw
// callback reads the back buffer on those passes, and after the run each picture is checked and
// saved under its name.
constexpr std::uint8_t down = 208, enter = 28, backSpace = 14, menuKey = 16;
constexpr std::uint64_t screenPasses = 130;

TEST(MenuSubScreens, EachScreenOnOpenGL) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, vx::test::GraphicsBackend::openGL);
        auto& harness = game.harness;
        const char* names[] = {"menu_items.png",       "menu_equipment.png", "menu_arts.png",
                               "menu_development.png", "menu_map.png",       "menu_manual.png"};
        std::map<std::uint64_t, std::string> shots;
        std::map<std::uint64_t, std::vector<std::uint32_t>> frames;
        std::map<std::uint64_t, bool> subMenuShown;
        vx::SharedPtr<tesk::GamePanel> gamePanel;
        std::uint64_t menuPass = 0;
        const ScopedListener script(vx::game::Application::instance().frameStartListeners(), [&] {
            const std::uint64_t pass = harness.pass();
            if (pass == 5) {
                gamePanel = vx::makeShared<tesk::GamePanel>(2);
                tesk::replaceScreens(gamePanel);
            } else if (pass == 60) {
                tesk::test::closeAllBut(gamePanel.get());
            } else if (pass > 60 && menuPass == 0) {
                if (tesk::test::findPanel<tesk::MenuPanel>() != nullptr) {
                    menuPass = pass;
                    for (std::uint64_t k = 0; k < 6; ++k) {
                        // Each entry gets its own window of 130 passes. If the menu is found at
                        // pass 70, entry 0 gets its Enter at 90 and entry 3 at 70 + 20 + 390 =
                        // 480.
                        const std::uint64_t base = pass + 20 + k * screenPasses;
                        game.keys.hold(base, {enter});
                        if (k == 3) {
                            game.keys.hold(base + 20, {enter}); // into the tree
                        }
                        // The tree opens with a second Enter, so its picture waits until 95, still
                        // ahead of the first Cancel at 100.
                        const std::uint64_t shot = base + (k == 3 ? 95 : 25);
                        shots[shot] = names[k];
                        game.keys.hold(base + 100, {backSpace});
                        game.keys.hold(base + 106, {backSpace});
                        // Moves the main cursor on for the next round, so it has to follow both
                        // Cancels.
                        game.keys.hold(base + 125, {down});
                    }
                } else if (pass % 10 == 5) {
                    // Pressed again every ten passes (66, 76 and so on) until the menu is found,
                    // so one ignored press does not end the run.
                    game.keys.hold(pass + 1, {menuKey});
                }
            }
            if (shots.contains(pass)) {
                tesk::MenuPanel* menu = tesk::test::findPanel<tesk::MenuPanel>();
                // The manual counts as shown when it is the last panel on the Window, the other
                // screens when the menu has an active sub-menu. The null check comes first, so
                // back() is read only with at least the menu there.
                subMenuShown[pass] =
                    menu != nullptr &&
                    (menu->activeSubMenu() != nullptr ||
                     dynamic_cast<tesk::TutorialPanel*>(Window::instance().children().back().get()));
            }
        });
        const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
            if (shots.contains(harness.pass())) {
                vx::game::GraphicManager::instance().device()->readBackBuffer(frames[harness.pass()]);
            }
        });
        // The last shot falls 20 + 5 * 130 + 25 = 695 passes after the menu is found, which leaves
        // room in these 900 for the start and the wait.
        harness.run(120 + 6 * screenPasses);
        // With no menu, shots would stay empty and the loop below would check nothing.
        ASSERT_NE(menuPass, 0u);
        fs::create_directories(VX_SCREENSHOT_DIR);
        for (const auto& [pass, name] : shots) {
            EXPECT_TRUE(subMenuShown[pass]) << name;
            const std::vector<std::uint32_t>& pixels = frames[pass];
            ASSERT_EQ(pixels.size(), 800u * 600u) << name;
            if (name == std::string("menu_map.png")) {
                // The shown layer's outlines and the heroine's marker, in their opaque colours.
                for (const std::uint32_t colour : {0xB5E61Du, 0xED1C24u}) {
                    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(),
                                            [&](std::uint32_t argb) { return (argb & 0xFFFFFF) == colour; }),
                              20)
                        << std::hex << colour;
                }
            }
            tesk::test::saveScreenshot(name, pixels);
        }
    });
}

} // namespace
