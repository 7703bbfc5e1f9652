// The game started as the program starts it, on the OpenGL device with the build's sample data,
// played with scripted keys through its real main loop: title, a new game in slot 1, the opening
// event scene read page by page, and the grassland with the heads-up display. A screenshot of an
// event page and one of the HUD are saved under the build folder for a person to look at.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "game/ui/DarkPanel.h"
#include "game/ui/EventPanel.h"
#include "platform/sys/Utf.h"
#include "tests/game/scene/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"
#include "tools/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::test::GraphicsBackend;

constexpr std::uint8_t enter = 28;

vx::game::Panel* frontPanel() {
    const auto& children = vx::game::Window::instance().children();
    return children.empty() ? nullptr : children.back().get();
}

tesk::GameScene* runningScene() {
    for (const auto& child : vx::game::Window::instance().children()) {
        if (auto* game = dynamic_cast<tesk::GamePanel*>(child.get())) {
            return game->scene();
        }
    }
    return nullptr;
}

void save(const std::string& name, const std::vector<std::uint32_t>& pixels) {
    fs::create_directories(VX_SCREENSHOT_DIR);
    writers::savePng(vx::WString(platform::toUtf16((fs::path(VX_SCREENSHOT_DIR) / name).string())),
                     writers::PngImage::fromArgb(800, 600, pixels));
}

// Whether some pixel of the rectangle is not black.
bool anyLit(const std::vector<std::uint32_t>& pixels, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if ((pixels[static_cast<std::size_t>(y * 800 + x)] & 0xFFFFFF) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(StoryRun, NewGameOpeningEventAndTheHud) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::openGL);
        // Decide on the title, on slot 1, then every 40 passes: each page of event 1 once shown.
        game.keys.hold(130, {enter});
        game.keys.hold(175, {enter});
        for (std::uint64_t pass = 220; pass <= 540; pass += 40) {
            game.keys.hold(pass, {enter});
        }
        std::set<std::int32_t> events;
        std::vector<std::uint32_t> eventShot, hudShot;
        std::uint64_t hudShown = 0;
        int stage = -1;
        {
            const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
                const tesk::GameScene* scene = runningScene();
                if (scene != nullptr) {
                    stage = scene->stageId;
                }
                auto* front = frontPanel();
                if (const auto* event = dynamic_cast<const tesk::EventPanel*>(front)) {
                    events.insert(event->eventNo());
                    // A page of text fully shown and faded in.
                    if (eventShot.empty() && event->fade() == 100 && event->countPageGlyphs() > 0 &&
                        event->revealCounter() >= 2 * event->countPageGlyphs()) {
                        vx::game::GraphicManager::instance().device()->readBackBuffer(eventShot);
                    }
                }
                // The HUD in front, 100 passes after the last dark panel has gone.
                if (dynamic_cast<const tesk::GamePanel*>(front) != nullptr && scene != nullptr && !scene->hidden &&
                    !events.empty() && ++hudShown == 100) {
                    vx::game::GraphicManager::instance().device()->readBackBuffer(hudShot);
                }
            });
            game.harness.run(700);
        }
        ASSERT_EQ(events, (std::set<std::int32_t>{1})) << "the opening event of a new game";
        ASSERT_EQ(eventShot.size(), 800u * 600u);
        save("event_page.png", eventShot);
        ASSERT_EQ(hudShot.size(), 800u * 600u) << "the HUD after the event";
        save("hud.png", hudShot);
        // The text frame of the event page, the plates and faces of the HUD, its arts slots and
        // frame rate.
        EXPECT_TRUE(anyLit(eventShot, 100, 380, 700, 420));
        EXPECT_TRUE(anyLit(hudShot, 0, 0, 240, 110));
        EXPECT_TRUE(anyLit(hudShot, 694, 434, 790, 578));
        EXPECT_TRUE(anyLit(hudShot, 700, 580, 800, 600));
        EXPECT_EQ(stage, 101) << "the grassland of a new game";
    });
}

} // namespace
