// The game-over screen over a real scene in the main loop on the recording device: which key
// schedules switch when and where, the slot a restart reopens, and the 119 scene steps it makes.
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/Window.h"
#include "game/front/GameConfig.h"
#include "game/front/GameOverPanel.h"
#include "game/front/TitlePanel.h"
#include "game/front/UIKeyManager.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using tesk::test::SharedWorkDir;
using vx::game::Window;
using vx::test::GraphicsBackend;
using vx::test::MainLoopHarness;

constexpr std::uint8_t keyR = 19, keyT = 20, keyZ = 44, enter = 28, space = 57;
// The in-game panel's scene has passed its opening dark panel by then.
constexpr std::uint64_t gameOverPass = 45;
constexpr std::uint64_t passes = gameOverPass + 380;
constexpr int noSwitch = -1;

struct ScheduleRow {
    const char* what;
    std::map<int, std::uint8_t> keys; // panel frame -> key held in that frame
    bool restartWithOK;
    int switchFrame;
    bool toTitle;
};

const ScheduleRow scheduleRows[] = {
    {"R before the choice opens", {{179, keyR}}, false, noSwitch, false},
    {"R as it opens", {{180, keyR}}, false, 300, false},
    {"a second R moves the switch", {{200, keyR}, {250, keyR}}, false, 370, false},
    {"T, then R: still the title", {{200, keyT}, {210, keyR}}, false, 330, true},
    {"Attack without RestartWithOK", {{180, keyZ}}, false, noSwitch, false},
    {"Attack with RestartWithOK", {{180, keyZ}}, true, 300, false},
    {"Enter with RestartWithOK", {{190, enter}}, true, 310, false},
    {"Space with RestartWithOK", {{200, space}}, true, 320, false},
};

struct Outcome {
    int switchFrame = noSwitch;
    bool toTitle = false;
    int restartSlot = -1;
    int sceneSteps = 0;
};

// A game of slot 3 lost at gameOverPass; the panel's frames are counted from there.
Outcome play(MainLoopHarness& harness, tesk::test::KeySchedule& keys, const ScheduleRow& row) {
    tesk::GameConfig::instance().restartWithOK = row.restartWithOK;
    for (const auto& [frame, key] : row.keys) {
        keys.hold(gameOverPass + static_cast<std::uint64_t>(frame), {key});
    }
    const auto game = vx::makeShared<tesk::GamePanel>(2);
    Window::instance().addChild(game);
    Outcome outcome;
    std::int32_t framesAtGameOver = 0;
    // At the start of each pass, what the passes before did; the in-game panel steps its scene in
    // the pass the game-over panel is added, which joins at that pass's end.
    const tesk::test::ScopedListener watcher(vx::game::Application::instance().frameStartListeners(), [&] {
        if (game->scene() == nullptr) {
            return;
        }
        tesk::GameScene& scene = *game->scene();
        if (harness.pass() == gameOverPass) {
            Window::instance().addChild(vx::makeShared<tesk::GameOverPanel>(scene, scene.seraActive()));
        } else if (harness.pass() == gameOverPass + 1) {
            framesAtGameOver = scene.playFrames;
        } else if (harness.pass() > gameOverPass) {
            outcome.sceneSteps = scene.playFrames - framesAtGameOver;
        }
        if (outcome.switchFrame != noSwitch || harness.pass() <= gameOverPass) {
            return;
        }
        // The panel that replaced the screen joined at the end of the pass before.
        const int frame = static_cast<int>(harness.pass() - gameOverPass - 1);
        const vx::game::Panel* front = Window::instance().children().back().get();
        if (dynamic_cast<const tesk::TitlePanel*>(front) != nullptr) {
            outcome.switchFrame = frame;
            outcome.toTitle = true;
        } else if (const auto* restarted = dynamic_cast<const tesk::GamePanel*>(front);
                   restarted && restarted != game.get()) {
            outcome.switchFrame = frame;
            outcome.restartSlot = restarted->saveSlot();
        }
    });
    harness.run(passes);
    return outcome;
}

TEST(GameOver, KeySchedulesChooseWhenAndWhereTheScreenSwitches) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        platform::input::ScriptedInput& input = tesk::test::prepareFreshGame(work);
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.initialize();
        tesk::UIKeyManager::instance();
        for (const ScheduleRow& row : scheduleRows) {
            SCOPED_TRACE(row.what);
            tesk::test::KeySchedule keys(harness, input);
            const Outcome outcome = play(harness, keys, row);
            EXPECT_EQ(outcome.switchFrame, row.switchFrame);
            if (row.switchFrame != noSwitch) {
                EXPECT_EQ(outcome.toTitle, row.toTitle);
                EXPECT_EQ(outcome.restartSlot, row.toTitle ? -1 : 2);
            }
            EXPECT_EQ(outcome.sceneSteps, 119);
        }
    });
}

} // namespace
