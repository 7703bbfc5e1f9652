// Every stage played as the program plays it: start-up and the real main loop on the OpenGL device
// with the build's sample data, a new game past its opening scene, then the stage entered through
// the scene's stage change and walked right along its first layer with scripted keys. A screenshot
// of each stage at its start and after the walk lands under the build folder for a person to look at.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/scene/ScreenshotSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tesk::test::litShare;
using tesk::test::runningScene;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::test::GraphicsBackend;

// Scan codes: Enter, Right, and the configuration's default Jump (X).
constexpr std::uint8_t enter = 28, right = 205, jump = 45;

// Whether Sera's blue shows in the rectangle.
bool seraIn(const std::vector<std::uint32_t>& pixels, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y * tesk::test::screenWidth + x)];
            const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF);
            const int b = static_cast<int>(argb & 0xFF);
            if (b > 150 && b > r + 80 && b > g + 40) {
                return true;
            }
        }
    }
    return false;
}

struct StageRun {
    int stageId;
    std::uint8_t flags; // set before the change, so the woods skip their opening scene
    int startLayer;
};

constexpr int walk = 300; // passes of Right, with a jump every 40 over steps

class StageRunTest : public ::testing::TestWithParam<StageRun> {};

TEST_P(StageRunTest, WalksTheFirstLayer) {
    const StageRun run = GetParam();
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::openGL);
        game.keys.hold(130, {enter});
        game.keys.hold(175, {enter});
        for (std::uint64_t pass = 220; pass <= 540; pass += 40) {
            game.keys.hold(pass, {enter});
        }
        constexpr std::uint64_t change = 720, walkFrom = change + 60;
        for (std::uint64_t pass = walkFrom; pass < walkFrom + walk; ++pass) {
            if ((pass - walkFrom) % 40 >= 30) {
                game.keys.hold(pass, {right, jump});
            } else {
                game.keys.hold(pass, {right});
            }
        }
        std::vector<std::uint32_t> startShot, endShot;
        float startX = 0.0f, endX = 0.0f;
        int layer = -1, stage = -1;
        bool grounded = false;
        {
            const ScopedListener changer(vx::game::Application::instance().frameStartListeners(), [&] {
                if (game.harness.pass() == change) {
                    tesk::GameScene* scene = runningScene();
                    ASSERT_NE(scene, nullptr);
                    scene->progressFlags |= run.flags;
                    scene->changeStage(run.stageId);
                }
            });
            const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
                const std::uint64_t pass = game.harness.pass();
                tesk::GameScene* scene = runningScene();
                if (scene == nullptr || pass < walkFrom - 1) {
                    return;
                }
                if (pass == walkFrom - 1) {
                    startX = scene->getPlayer()->x;
                    layer = scene->getPlayer()->layer;
                    stage = scene->stageId;
                    grounded = scene->getPlayer()->onGround();
                    vx::game::GraphicManager::instance().device()->readBackBuffer(startShot);
                }
                if (pass == walkFrom + walk - 1) {
                    endX = scene->getPlayer()->x;
                    vx::game::GraphicManager::instance().device()->readBackBuffer(endShot);
                }
            });
            game.harness.run(walkFrom + walk);
        }
        const std::string name = "stage_" + std::to_string(run.stageId);
        ASSERT_EQ(startShot.size(), 800u * 600u);
        tesk::test::saveScreenshot(VX_SCREENSHOT_DIR, name + "_start.png", startShot);
        ASSERT_EQ(endShot.size(), 800u * 600u);
        tesk::test::saveScreenshot(VX_SCREENSHOT_DIR, name + "_walk.png", endShot);
        EXPECT_EQ(stage, run.stageId);
        EXPECT_EQ(layer, run.startLayer);
        EXPECT_TRUE(grounded) << "she stands on the floor of her layer at the start";
        EXPECT_GT(endX, startX + 1000.0f) << "the walk crosses the layer";
        // The scenery fills the lower screen, the heads-up display its corner, and the camera
        // holds the heroine near the middle.
        EXPECT_GT(litShare(startShot, 0, 420, 680, 600), 0.9);
        EXPECT_GT(litShare(startShot, 0, 0, 400, 130), 0.9);
        EXPECT_TRUE(seraIn(startShot, 340, 300, 460, 460));
        EXPECT_TRUE(seraIn(endShot, 200, 300, 600, 460));
    });
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRunTest,
                         ::testing::Values(StageRun{0, 0, 0}, StageRun{100, 0, 0}, StageRun{101, 0, 1},
                                           StageRun{1, 1, 3}, StageRun{2, 0, 4}, StageRun{102, 0, 6}),
                         [](const auto& info) { return std::to_string(info.param.stageId); });

} // namespace
