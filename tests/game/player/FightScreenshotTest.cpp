// A fight as the program plays it: start-up and the real main loop on the OpenGL device with the
// build's sample data, a new game past its opening scene, then a green slime put in front of Sera
// on the grassland and punched with the scripted Attack key. The hits take its hit points under
// the heads-up display, which shows its gauge as her target; a screenshot of the fight lands
// under the build folder.
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "game/enemies/Slime.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/scene/ScreenshotSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using tesk::test::runningScene;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::test::GraphicsBackend;

// Scan code of the configuration's default Attack (Z).
constexpr std::uint8_t attack = 44;

// The opening event is over by then; the slime comes once the scene runs, and the punches, each
// a fresh press, go on while it tackles her and crawls back.
constexpr std::uint64_t slimeAt = 600, punchesFrom = 640, punchesTo = 880, last = 900;
// The shot follows the first hit by a few frames, while its damage number floats.
constexpr std::uint64_t shotAfterHit = 6;

TEST(Fight, SeraPunchesAGreenSlimeOnTheGrasslandUnderTheHud) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::openGL);
        tesk::test::holdNewGameThroughTheOpeningEvent(game.keys);
        for (std::uint64_t pass = punchesFrom; pass <= punchesTo; pass += 6) {
            game.keys.hold(pass, {attack});
        }
        vx::SharedPtr<tesk::Slime<0>> slime;
        std::uint64_t firstHit = 0;
        std::vector<std::uint32_t> shot;
        bool slimeIsTarget = false;
        {
            const ScopedListener watch(vx::game::Application::instance().postDrawListeners(), [&] {
                const std::uint64_t pass = game.harness.pass();
                tesk::GameScene* scene = runningScene();
                if (scene == nullptr || !scene->getPlayer()) {
                    return;
                }
                if (pass == slimeAt) {
                    const tesk::PlayerCharacter& sera = *scene->getPlayer();
                    slime =
                        vx::makeShared<tesk::Slime<0>>(*scene, sera.x + 90.0f, sera.y + 40.0f, sera.layer);
                    scene->addEnemy(slime);
                }
                if (slime && firstHit == 0 && slime->hp < slime->maxHp) {
                    firstHit = pass;
                }
                if (firstHit != 0 && pass == firstHit + shotAfterHit) {
                    vx::game::GraphicManager::instance().device()->readBackBuffer(shot);
                    slimeIsTarget = scene->getPlayer()->getTarget().get() == slime.get();
                }
            });
            game.harness.run(last);
        }
        ASSERT_TRUE(slime) << "the scene runs by pass " << slimeAt;
        ASSERT_NE(firstHit, 0u) << "no punch reached the slime";
        ASSERT_EQ(shot.size(), 800u * 600u);
        tesk::test::saveScreenshot(VX_SCREENSHOT_DIR, "fight.png", shot);
        EXPECT_TRUE(slimeIsTarget) << "the slime she hit is the target whose gauge the display shows";
    });
}

} // namespace
