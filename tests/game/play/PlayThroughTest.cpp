// The whole game played by the autopilot as the program runs it: start-up and the real main loop
// on the OpenGL device with the build's sample data, in one process. Each milestone of the story
// is checked where it shows (stage, front panel, flags, the save file) and leaves a screenshot
// under the build folder.
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "game/enemies/Alraune.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Mill.h"
#include "game/front/GameOverPanel.h"
#include "game/front/TitlePanel.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/SaveRecord.h"
#include "game/ui/EventPanel.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/WorldMapPanel.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/play/Milestones.h"
#include "tests/game/play/SeededScenes.h"
#include "tests/game/play/StoryPlan.h"
#include "tests/game/scene/ScreenshotSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/game/Autopilot.h"
#include "tests/support/game/Unbeatable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace tesk::test;
using vx::test::GraphicsBackend;

// A panel of that type in front.
template <class T>
const T* inFront() {
    return dynamic_cast<const T*>(frontPanel());
}

// The game panel in front with the scene on a stage and shown.
const tesk::GameScene* playing(int stageId) {
    const tesk::GameScene* scene = runningScene();
    return inFront<tesk::GamePanel>() != nullptr && scene != nullptr && scene->stageId == stageId &&
                   !scene->hidden
               ? scene
               : nullptr;
}

// An event page of that scene fully shown.
bool eventPage(int eventNo) {
    const auto* event = inFront<tesk::EventPanel>();
    return event != nullptr && event->eventNo() == eventNo && event->fade() == 100 &&
           event->countPageGlyphs() > 0 && event->revealCounter() >= 2 * event->countPageGlyphs();
}

template <class Boss>
const Boss* boss() {
    const tesk::GameScene* scene = runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& enemy : scene->enemies()) {
        if (const auto* found = dynamic_cast<const Boss*>(enemy.get())) {
            return found;
        }
    }
    return nullptr;
}

// With VX_PLAY_TRACE set, every 300 passes: the front panel, the heroine and the awake enemies
// near her, to see where a run got stuck.
void traceScene(std::ostream& out, std::uint64_t pass) {
    vx::game::Panel* front = frontPanel();
    out << "pass " << pass << ": " << (front != nullptr ? typeid(*front).name() : "no panel");
    if (const tesk::GameScene* scene = runningScene()) {
        const tesk::PlayerCharacter& heroine = *scene->getPlayer();
        out << ", stage " << scene->stageId << " layer " << heroine.layer << " at (" << heroine.x << ", "
            << heroine.y << ") hp " << heroine.hp << ", flags " << scene->progressFlags.to_ulong()
            << ", mana " << scene->mana;
        for (const auto& character : scene->enemies()) {
            const auto* enemy = dynamic_cast<const tesk::Enemy*>(character.get());
            if (enemy != nullptr && enemy->active && enemy->layer == heroine.layer) {
                out << ", " << typeid(*enemy).name() << " at " << enemy->x << " hp " << enemy->hp;
            }
        }
    }
    out << std::endl;
}

// The party's state as the save file keeps it.
struct Kept {
    int playFrames = 0;
    int mana = 0;
    unsigned flags = 0;
    std::vector<int> levels;
    tesk::Inventory inventory;
    std::array<std::int32_t, 8> seraEquipment{};
    std::vector<int> seraArts; // the ids in her slots, 0 for an empty one
};

Kept keptOf(tesk::GameScene& scene) {
    Kept kept{scene.playFrames,
              scene.mana,
              static_cast<unsigned>(scene.progressFlags.to_ulong()),
              {},
              scene.inventory,
              scene.getSera()->equipment,
              {}};
    for (const auto& entry : scene.artsTable()) {
        kept.levels.push_back(entry.level);
    }
    for (const auto& art : scene.getSera()->arts) {
        kept.seraArts.push_back(art ? art->getId() : 0);
    }
    return kept;
}

TEST(PlayThrough, TheStoryFromTheTitleToAGameOver) {
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        // Drawn on every other pass, as the configuration's 30 fps mode does, to halve the drawing.
        work.writeText("config.ini", "[System]\n30FPSMode=1\n");
        StartedGame game(work, GraphicsBackend::openGL);
        Autopilot pilot(game.input);
        Unbeatable unbeatable;
        const SeededScenes seeded(20240601);
        planTheStory(pilot);
        Milestones milestones(VX_SCREENSHOT_DIR);
        const bool trace = std::getenv("VX_PLAY_TRACE") != nullptr;
        // The party as it was when the save file last changed, and that file.
        std::optional<Kept> lastSave;
        std::optional<tesk::SaveRecord> lastRecord;
        std::optional<Kept> afterMenu;
        std::optional<Kept> loaded;
        const ScopedListener saveWatch(vx::game::Application::instance().updateListeners(), [&] {
            tesk::GameScene* scene = runningScene();
            // The loaded game as its first update left it.
            if (scene != nullptr && !loaded && milestones.reached("title_again")) {
                loaded = keptOf(*scene);
            }
            const std::optional<std::string> file = work.readText("save/save1.dat");
            if (scene == nullptr || !file) {
                return;
            }
            const std::optional<tesk::SaveRecord> record = tesk::decodeSaveRecord(
                std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()));
            if (record != lastRecord) {
                lastRecord = record;
                lastSave = keptOf(*scene);
            }
        });
        milestones.add("title", [] { return inFront<tesk::TitlePanel>() != nullptr; });
        milestones.add("event_1", [] { return eventPage(1); });
        milestones.add("grassland", [] { return playing(101) != nullptr; });
        milestones.add("grassland_item", [] {
            const tesk::GameScene* scene = playing(101);
            return scene != nullptr && scene->inventory.count(9) > 0;
        });
        milestones.add("event_2", [] { return eventPage(2); });
        milestones.add("base", [] { return playing(0) != nullptr; });
        milestones.add("saved", [&] { return lastSave.has_value(); });
        milestones.add("world_map", [] {
            const auto* map = inFront<tesk::WorldMapPanel>();
            return map != nullptr && map->brightness() == 255;
        });
        milestones.add("event_7", [] { return eventPage(7); });
        milestones.add("woods", [] { return playing(1) != nullptr; });
        milestones.add("event_8", [] { return eventPage(8); });
        milestones.add("alraune",
                       [] { return boss<tesk::Alraune>() != nullptr && boss<tesk::Alraune>()->active; });
        milestones.add("alraune_beaten", [] {
            const tesk::GameScene* scene = playing(1);
            return scene != nullptr && scene->progressFlags.test(1);
        });
        milestones.add("event_9", [] { return eventPage(9); });
        milestones.add("mill", [] { return boss<tesk::Mill>() != nullptr && boss<tesk::Mill>()->active; });
        milestones.add("mill_beaten",
                       [] { return boss<tesk::Mill>() != nullptr && boss<tesk::Mill>()->defeated; });
        milestones.add("event_4", [] { return eventPage(4); });
        milestones.add("base_again", [] { return playing(0) != nullptr; });
        milestones.add("cave", [] { return playing(2) != nullptr; });
        milestones.add("cave_through", [] {
            const tesk::GameScene* scene = playing(2);
            return scene != nullptr && scene->getPlayer()->x > 18000.0f;
        });
        milestones.add("menu", [] { return inFront<tesk::MenuPanel>() != nullptr; });
        milestones.add("menu_errands", [&] {
            tesk::GameScene* scene = runningScene();
            if (pilot.errandsLeft() > 1 || inFront<tesk::MenuPanel>() == nullptr) {
                return false;
            }
            afterMenu = keptOf(*scene);
            return true;
        });
        milestones.add("title_again", [] { return inFront<tesk::TitlePanel>() != nullptr; });
        milestones.add("loaded", [&] { return loaded && playing(0) != nullptr; });
        milestones.add("woods_unguarded", [&] {
            tesk::GameScene* scene = runningScene();
            if (playing(1) == nullptr) {
                return false;
            }
            // From here the heroines can fall: at their last hit point, neither fighting back.
            unbeatable.on = false;
            pilot.fights = false;
            scene->getSera()->hp = 1;
            scene->getSaki()->hp = 1;
            return true;
        });
        milestones.add("game_over", [] { return inFront<tesk::GameOverPanel>() != nullptr; });
        milestones.add("restarted", [] { return playing(0) != nullptr; });
        const auto started = std::chrono::steady_clock::now();
        {
            const ScopedListener watch(vx::game::Application::instance().postDrawListeners(), [&] {
                milestones.check(game.harness.pass());
                if (trace && game.harness.pass() % 300 < 2) {
                    traceScene(std::cout, game.harness.pass());
                }
                if (milestones.done()) {
                    vx::game::Window::instance().closeChildren();
                }
            });
            game.harness.run(60000);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "play-through: " << game.harness.pass() << " passes in " << seconds << " s\n";
        milestones.report(std::cout);
        EXPECT_TRUE(milestones.done()) << "stopped before " << milestones.next();
        ASSERT_TRUE(lastSave && lastRecord && afterMenu && loaded);
        // The menu's errands: a piece she holds put on Sera, an art raised, a slot filled anew.
        const auto worn = [](const Kept& kept) {
            return std::count_if(kept.seraEquipment.begin(), kept.seraEquipment.end(),
                                 [](int id) { return id != 0; });
        };
        EXPECT_EQ(worn(*afterMenu), worn(*lastSave) + 1);
        EXPECT_NE(afterMenu->levels, lastSave->levels);
        EXPECT_LT(afterMenu->mana, lastSave->mana) << "the development paid with mana";
        EXPECT_NE(afterMenu->seraArts, lastSave->seraArts);
        // The file holds the party as it was at the save point, and loading it brings that back.
        EXPECT_EQ(lastRecord->playFrames, lastSave->playFrames);
        EXPECT_EQ(lastRecord->mana, lastSave->mana);
        EXPECT_EQ(lastRecord->progressFlags, lastSave->flags);
        EXPECT_EQ(lastSave->flags, 0b011u) << "the woods opened and their boss beaten";
        // Its first update may count a frame of play.
        EXPECT_NEAR(loaded->playFrames, lastSave->playFrames, 1);
        EXPECT_EQ(loaded->mana, lastSave->mana);
        EXPECT_EQ(loaded->flags, lastSave->flags);
        EXPECT_EQ(loaded->levels, lastSave->levels);
        EXPECT_TRUE(loaded->inventory == lastSave->inventory);
        EXPECT_EQ(loaded->seraEquipment, lastSave->seraEquipment) << "the menu's changes came after the save";
    });
}

} // namespace
