// The in-game panel in the main loop on the recording device: the game-over screen it opens on the
// first key after the loss, and no scene for a panel closed before its first update.
#include "game/scene/GamePanel.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/Window.h"
#include "game/front/GameOverPanel.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/DarkPanel.h"
#include "game/ui/EventPanel.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

namespace {

using tesk::test::SharedWorkDir;
using vx::game::Window;
using vx::test::GraphicsBackend;
using vx::test::MainLoopHarness;

constexpr std::uint8_t keyR = 19;

int gameOverPanels() {
    int count = 0;
    for (const auto& panel : Window::instance().children()) {
        count += dynamic_cast<const tesk::GameOverPanel*>(panel.get()) != nullptr ? 1 : 0;
    }
    return count;
}

TEST(GamePanel, TheFirstKeyAfterTheLossOpensTheGameOverScreen) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        platform::input::ScriptedInput& input = tesk::test::prepareFreshGame(work);
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.initialize();
        tesk::UIKeyManager::instance();
        tesk::test::KeySchedule keys(harness, input);
        constexpr std::uint64_t lost = 10, pressed = 20;
        keys.hold(pressed, {keyR});
        const auto game = vx::makeShared<tesk::GamePanel>(0);
        Window::instance().addChild(game);
        std::vector<int> panelsAtPass;
        // At the start of each pass: what the pass before left on the Window.
        const tesk::test::ScopedListener watcher(
            vx::game::Application::instance().frameStartListeners(), [&] {
                panelsAtPass.push_back(gameOverPanels());
                if (harness.pass() == lost - 1) {
                    // Uncover the game (the opening event and its dark panel), then lose it.
                    for (const auto& panel : Window::instance().children()) {
                        if (dynamic_cast<tesk::EventPanel*>(panel.get()) ||
                            dynamic_cast<tesk::DarkPanel*>(panel.get())) {
                            panel->close();
                        }
                    }
                } else if (harness.pass() == lost) {
                    game->scene()->gameOver = true;
                }
            });
        harness.run(pressed + 3);
        ASSERT_EQ(panelsAtPass.size(), pressed + 4) << "the passes run and the one that ends the loop";
        EXPECT_EQ(panelsAtPass[pressed], 0) << "no key since the loss: the game goes on";
        EXPECT_EQ(panelsAtPass[pressed + 1], 1) << "the key's pass adds the screen";
        EXPECT_EQ(panelsAtPass[pressed + 2], 1) << "once";
    });
}

TEST(GamePanel, OneClosedBeforeItsFirstUpdateBuildsNoScene) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        tesk::test::prepareFreshGame(work);
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.initialize();
        const auto game = vx::makeShared<tesk::GamePanel>(0);
        std::size_t windowPanels = 0;
        const tesk::test::ScopedListener watcher(
            vx::game::Application::instance().frameStartListeners(), [&] {
                if (harness.pass() == 0) {
                    Window::instance().addChild(game); // joins at the end of pass 0
                } else if (harness.pass() == 1) {
                    game->close(); // dropped in pass 1, after its one update
                } else if (harness.pass() == 2) {
                    windowPanels = Window::instance().children().size();
                }
            });
        harness.run(3);
        EXPECT_EQ(game->scene(), nullptr);
        EXPECT_EQ(windowPanels, 1u) << "only the harness's background: no event or dark panel was pushed";
    });
}

} // namespace
