// The game started as the program starts it, on the OpenGL device with the build's sample data,
// played with scripted keys through its real main loop: title, a new game in slot 1, the opening
// event scene read page by page, and the grassland with the heads-up display; then the story on
// from there: the grassland walked to its trigger, the base, the world map and the woods.
// Screenshots along the way are saved under the build folder for a person to look at.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "game/ui/DarkPanel.h"
#include "game/ui/EventPanel.h"
#include "game/ui/WorldMapPanel.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/scene/ScreenshotSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using tesk::test::anyLit;
using tesk::test::frontPanel;
using tesk::test::runningScene;
using tesk::test::ScopedListener;
using tesk::test::SharedWorkDir;
using tesk::test::StartedGame;
using vx::test::GraphicsBackend;

// Scan codes: Enter, Backspace, W, Right, and the configuration's default Jump (X).
constexpr std::uint8_t enter = 28, backSpace = 14, wKey = 17, up = 200, right = 205, down = 208, jump = 45;

// The grassland's way east: rocks on the near and middle layers in turn, passed by moving between
// them where the layers join (these x and 400 px on); after the k-th joint the way goes on on
// layer k % 2 == 0 ? 0 : 1.
constexpr float grassJoints[] = {5200.0f, 7600.0f, 9700.0f, 11800.0f, 13900.0f, 16000.0f};

// Keys on the grassland at x on layer.
std::vector<std::uint8_t> grassKeys(float x, int layer, std::uint64_t pass) {
    for (std::size_t k = 0; k < std::size(grassJoints); ++k) {
        const int wanted = k % 2 == 0 ? 0 : 1;
        if (grassJoints[k] <= x && x <= grassJoints[k] + 400.0f && layer != wanted) {
            const std::uint8_t way = wanted < layer ? down : up;
            return pass % 2 == 0 ? std::vector<std::uint8_t>{way} : std::vector<std::uint8_t>{way, jump};
        }
    }
    return {right};
}

void save(const std::string& name, const std::vector<std::uint32_t>& pixels) {
    tesk::test::saveScreenshot(VX_SCREENSHOT_DIR, name, pixels);
}

TEST(StoryRun, NewGameOpeningEventAndTheHud) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::openGL);
        tesk::test::holdNewGameThroughTheOpeningEvent(game.keys);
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
                if (dynamic_cast<const tesk::GamePanel*>(front) != nullptr && scene != nullptr &&
                    !scene->hidden && !events.empty() && ++hudShown == 100) {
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

// What the player does, read from the screen: pages of an event scene turned, the grassland walked
// east, the map key at the base, and on the map first Cancel (back to
// the base), then the woods.
class StoryPlayer {
public:
    explicit StoryPlayer(tesk::test::KeySchedule& keys) : keys_(keys) {}

    // Keys for the next pass, from this pass's front panel.
    void play(std::uint64_t pass) {
        const std::uint64_t next = pass + 1;
        vx::game::Panel* front = frontPanel();
        const tesk::GameScene* scene = runningScene();
        if (dynamic_cast<const tesk::WorldMapPanel*>(front) == nullptr) {
            mapInFront_ = false;
        }
        if (dynamic_cast<const tesk::EventPanel*>(front) != nullptr) {
            if (pass % 60 == 0) {
                keys_.hold(next, {enter});
            }
        } else if (const auto* map = dynamic_cast<const tesk::WorldMapPanel*>(front)) {
            mapChoice(*map, pass);
        } else if (dynamic_cast<const tesk::GamePanel*>(front) != nullptr && scene != nullptr) {
            if (scene->stageId == 101) {
                keys_.hold(next, grassKeys(scene->getPlayer()->x, scene->getPlayer()->layer, pass));
            } else if (scene->stageId == 0 && pass % 60 == 0) {
                keys_.hold(next, {wKey});
            }
        }
    }

    int mapsSeen = 0;

private:
    void mapChoice(const tesk::WorldMapPanel& map, std::uint64_t pass) {
        // A map comes to the front once per opening (a new one may reuse the old one's address).
        if (!mapInFront_) {
            ++mapsSeen;
        }
        mapInFront_ = true;
        if (map.countdown() != 0 || pass % 30 != 0) {
            return;
        }
        if (mapsSeen == 1) {
            keys_.hold(pass + 1, {backSpace});
        } else {
            keys_.hold(pass + 1, {map.cursor() == 1 ? enter : right});
        }
    }

    tesk::test::KeySchedule& keys_;
    bool mapInFront_ = false;
};

TEST(StoryRun, GrasslandTriggerBaseWorldMapAndWoods) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        StartedGame game(work, GraphicsBackend::openGL);
        game.keys.hold(130, {enter});
        game.keys.hold(175, {enter});
        StoryPlayer player(game.keys);
        std::vector<std::int32_t> events;
        std::vector<int> stages;
        std::map<std::string, std::vector<std::uint32_t>> shots;
        int woodsFrames = 0;
        float grassX = 0.0f;
        const auto shoot = [&](const std::string& name) {
            if (shots.count(name) == 0) {
                vx::game::GraphicManager::instance().device()->readBackBuffer(shots[name]);
            }
        };
        {
            const ScopedListener keys(vx::game::Application::instance().frameStartListeners(),
                                      [&] { player.play(game.harness.pass()); });
            const ScopedListener camera(vx::game::Application::instance().postDrawListeners(), [&] {
                const tesk::GameScene* scene = runningScene();
                if (scene == nullptr) {
                    return;
                }
                if (stages.empty() || stages.back() != scene->stageId) {
                    stages.push_back(scene->stageId);
                }
                auto* front = frontPanel();
                if (const auto* event = dynamic_cast<const tesk::EventPanel*>(front)) {
                    if (events.empty() || events.back() != event->eventNo()) {
                        events.push_back(event->eventNo());
                    }
                    if (event->fade() == 100 && event->countPageGlyphs() > 0 &&
                        event->revealCounter() >= 2 * event->countPageGlyphs()) {
                        shoot("story_event_" + std::to_string(event->eventNo()) + ".png");
                    }
                } else if (const auto* map = dynamic_cast<const tesk::WorldMapPanel*>(front)) {
                    if (map->brightness() == 255) {
                        shoot("story_world_map.png");
                    }
                } else if (dynamic_cast<const tesk::GamePanel*>(front) != nullptr && !scene->hidden) {
                    const float x = scene->getPlayer()->x;
                    if (scene->stageId == 101) {
                        grassX = x;
                    }
                    if (scene->stageId == 101 && x > 24000.0f) {
                        shoot("story_grass_trigger.png");
                    } else if (scene->stageId == 0) {
                        shoot("story_base.png");
                    } else if (scene->stageId == 1 && ++woodsFrames == 60) {
                        shoot("story_woods.png");
                        vx::game::Window::instance().closeChildren();
                    }
                }
            });
            game.harness.run(4000);
        }
        for (auto& [name, pixels] : shots) {
            ASSERT_EQ(pixels.size(), 800u * 600u) << name;
            save(name, pixels);
        }
        EXPECT_EQ(events, (std::vector<std::int32_t>{1, 2, 7}))
            << "the opening, the trigger, the woods; the grassland's x " << grassX;
        EXPECT_EQ(stages, (std::vector<int>{101, 0, 1})) << "the map's Cancel stays at the base";
        EXPECT_EQ(player.mapsSeen, 2);
        ASSERT_EQ(woodsFrames, 60) << "the woods played after their event";
        for (const char* name : {"story_grass_trigger.png", "story_base.png", "story_woods.png"}) {
            SCOPED_TRACE(name);
            ASSERT_EQ(shots.count(name), 1u);
            EXPECT_TRUE(anyLit(shots[name], 0, 0, 240, 110)) << "the HUD";
            EXPECT_TRUE(anyLit(shots[name], 0, 420, 680, 600)) << "the stage";
        }
        for (const char* name : {"story_event_1.png", "story_event_2.png", "story_event_7.png"}) {
            ASSERT_EQ(shots.count(name), 1u) << name;
            EXPECT_TRUE(anyLit(shots[name], 100, 380, 700, 420)) << name << ": the text frame";
        }
        ASSERT_EQ(shots.count("story_world_map.png"), 1u);
        EXPECT_TRUE(anyLit(shots["story_world_map.png"], 0, 0, 800, 600));
    });
}

} // namespace
