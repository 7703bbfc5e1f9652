// What each stage id builds: its class, layers and depths, models, the objects it puts into each
// scene list with their places and order, and the walls it adds to its layer files.
#include "engine/game/FileModel.h"
#include "game/scene/ItemObject.h"
#include "game/stages/CaveStage.h"
#include "game/stages/EnemySpawner.h"
#include "game/stages/EventObject.h"
#include "game/stages/GrassyStage.h"
#include "game/stages/Kyoten.h"
#include "game/stages/SaveObject.h"
#include "game/stages/StageOverlay.h"
#include "game/stages/TutorialMessage.h"
#include "game/stages/WoodsStage.h"
#include "game/ui/EventPanel.h"
#include "tests/game/stages/StageTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using tesk::StageEnemy;
using tesk::test::StageScene;
using Point = std::tuple<float, float, int>; // x, y, layer

// Builds stages by id and compares what they put into the scene with written-out tables. The
// helpers spawnPoints and items turn the scene's object list into plain tuples, keeping its order
// and its duplicates, so a test can compare whole lists at once. Counts and positions in the list
// matter as much as coordinates: a stage that adds one object or adds them in another order fails
// here. Walls are read from the end of a layer's terrain lines.
struct ShapeRow {
    int stageId;
    int layers;
    int originLayer; // at depth 0
};

// Layers lie 400 apart around the origin layer. Stage 101 therefore has depths -400, 0 and 400,
// stage 2 runs from -1600 to 4000, and stages 1 and 102 run from -1200 to 2000.
const ShapeRow shapeRows[] = {{0, 1, 0}, {100, 1, 0}, {101, 3, 1}, {2, 15, 4}, {1, 9, 3}, {102, 9, 3}};

TEST(StageCensus, LayersAndDepthsOfEveryId) {
    for (const ShapeRow& row : shapeRows) {
        SCOPED_TRACE(row.stageId);
        // Stage 1 starts with both progress flags set, which keeps its opening event and its
        // trigger out of a test that is only about layers.
        StageScene s(row.stageId, row.stageId == 1 ? 0b11 : 0);
        EXPECT_EQ(s.stage().getLayerCount(), row.layers);
        for (int layer = 0; layer < row.layers; ++layer) {
            EXPECT_EQ(s.stage().getLayerDepth(layer), static_cast<float>((layer - row.originLayer) * 400));
            EXPECT_FALSE(s.stage().getTerrainLines(layer).empty()) << layer;
            EXPECT_FALSE(s.stage().hitTestLayer(layer, 0.0f, 0.0f));
        }
        EXPECT_LT(s.stage().xMin, s.stage().xMax);
        EXPECT_LT(s.stage().yMin, s.stage().yMax);
    }
}

// Several spawners may share one point, and each adds its own entry, so the length of the result
// is the number of spawners of that kind.
std::vector<Point> spawnPoints(StageScene& s, StageEnemy kind) {
    std::vector<Point> points;
    for (tesk::EnemySpawner* spawner : StageScene::of<tesk::EnemySpawner>(s.scene().objects())) {
        if (spawner->kind == kind) {
            points.emplace_back(spawner->x, spawner->y, spawner->layer);
        }
    }
    return points;
}

// Each entry is the item id, then x, y and layer, in the order in which the stage added the items.
std::vector<std::tuple<int, float, float, int>> items(StageScene& s) {
    std::vector<std::tuple<int, float, float, int>> found;
    for (tesk::ItemObject* item : StageScene::of<tesk::ItemObject>(s.scene().objects())) {
        found.emplace_back(item->itemId, item->x, item->y, item->layer);
    }
    return found;
}

// n copies of each point, one after another.
std::vector<Point> repeated(std::initializer_list<Point> points, int n) {
    std::vector<Point> all;
    for (const Point& point : points) {
        all.insert(all.end(), static_cast<std::size_t>(n), point);
    }
    return all;
}

TEST(StageCensus, BaseHoldsTheSavePointTheLightAndTheReturnWingOnce) {
    StageScene s(0);
    auto& base = s.stageAs<tesk::Kyoten>();
    EXPECT_FALSE(base.bossVariant);
    EXPECT_TRUE(base.model && base.stageLight);
    const auto saves = StageScene::of<tesk::SaveObject>(s.scene().objects());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(std::tuple(saves[0]->x, saves[0]->y, saves[0]->layer), std::tuple(7600.0f, 0.0f, 0));
    // The save point is the only object, so the base has no spawners, triggers or items lying
    // about.
    EXPECT_EQ(s.scene().objects().size(), 1u);
    ASSERT_EQ(s.scene().overlays().size(), 1u);
    EXPECT_NE(StageScene::of<tesk::SunShineObject>(s.scene().overlays()).size(), 0u);
    EXPECT_EQ(s.scene().inventory.count(38), 1);
    // Builds the base again in the same scene with the wing already in the inventory, so the gift
    // has to depend on what she holds and not on the visit.
    s.scene().changeStage(0);
    EXPECT_EQ(s.scene().inventory.count(38), 1) << "a second visit adds no second wing";
}

TEST(StageCensus, BossBaseClosesTheArenaWithoutSavePointOrWing) {
    StageScene s(100);
    auto& base = s.stageAs<tesk::Kyoten>();
    EXPECT_TRUE(base.bossVariant);
    EXPECT_TRUE(s.scene().objects().empty());
    EXPECT_EQ(s.scene().inventory.count(38), 0);
    const auto& lines = s.stage().getTerrainLines(0);
    // Guards the subtraction below: with fewer than two lines the unsigned size would wrap around
    // and the pointer would leave the list.
    ASSERT_GE(lines.size(), 2u);
    // The stage appends its walls after the lines of the layer file, so they are the last two,
    // with the left one first.
    const tesk::TerrainLine* walls = &lines[lines.size() - 2];
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? 5000.0 : 8000.0;
        const tesk::TerrainLine& w = walls[i];
        EXPECT_EQ(std::tuple(w.x1, w.y1, w.x2, w.y2), std::tuple(x, -1000.0, x, 10000.0));
        // The coefficients satisfy a * x + b * y + c = 0 on the wall: for the left one, -1 * 5000
        // + 0 * y + 5000 = 0 at any height.
        EXPECT_EQ(std::tuple(w.a, w.b, w.c), std::tuple(-1.0, 0.0, x));
        EXPECT_EQ(std::tuple(w.layerPassBits, w.friction, w.flags, w.reserved59), std::tuple(0, 1, 1, 0));
        // With -1 on both ends the wall is joined to no neighbouring line.
        EXPECT_EQ(std::tuple(w.prevLine, w.nextLine), std::tuple(-1, -1));
        // The walls face each other, so side is 1 for the left one at 5000 and 0 for the right one
        // at 8000.
        EXPECT_EQ(std::tuple(w.side, w.vertical, w.horizontal), std::tuple(i == 0 ? 1 : 0, 1, 0));
    }
    StageScene plain(0);
    EXPECT_EQ(plain.stage().getTerrainLines(0).size() + 2, lines.size()) << "only the boss base has walls";
}

TEST(StageCensus, GrasslandPlacesSlimesTriggerItemMessagesAndLight) {
    StageScene s(101);
    auto& grass = s.stageAs<tesk::GrassyStage>();
    for (const auto& model : grass.layerModels) {
        EXPECT_TRUE(model);
    }
    EXPECT_TRUE(grass.groundModel && grass.skyModel && grass.treeModel && grass.cloudModel &&
                grass.stageLight);
    // A point written twice stands for two spawners there. The sixteen entries must keep this
    // order, since the list comparison is by position.
    const std::vector<Point> slimes = {{8700, 500, 1},  {8900, 500, 1},  {10800, 500, 0}, {10800, 500, 0},
                                       {11000, 500, 0}, {11000, 500, 0}, {12900, 500, 1}, {12900, 500, 1},
                                       {13100, 500, 1}, {13100, 500, 1}, {15000, 500, 0}, {15200, 500, 0},
                                       {21600, 500, 1}, {21600, 500, 1}, {21900, 500, 1}, {21900, 500, 1}};
    EXPECT_EQ(spawnPoints(s, StageEnemy::GreenSlime), slimes);
    const auto triggers = StageScene::of<tesk::EventObject>(s.scene().objects());
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(std::tuple(triggers[0]->eventId, triggers[0]->xMin, triggers[0]->xMax, triggers[0]->layer),
              std::tuple(2, 24250.0f, 27000.0f, 0));
    EXPECT_EQ(items(s), (std::vector<std::tuple<int, float, float, int>>{{9, 14700, 500, 2}}));
    EXPECT_EQ(s.scene().objects().size(), 18u) << "summoners, then the trigger, then the item";
    // Sixteen spawners fill places 0 to 15, so the trigger is at 16 and the item at 17. The list
    // is walked with std::next and a cast that gives null for another class.
    EXPECT_NE(dynamic_cast<tesk::EventObject*>(std::next(s.scene().objects().begin(), 16)->get()), nullptr);
    const auto messages = StageScene::of<tesk::TutorialMessage>(s.scene().frameListeners());
    ASSERT_EQ(messages.size(), 21u);
    EXPECT_EQ(std::tuple(messages[2]->x, messages[2]->layer, messages[2]->messageId),
              std::tuple(5400.0f, 1, 6));
    EXPECT_EQ(std::tuple(messages[20]->x, messages[20]->layer, messages[20]->messageId),
              std::tuple(22800.0f, 1, -1));
    EXPECT_EQ(StageScene::of<tesk::SunShineObject>(s.scene().overlays()).size(), 1u);
}

TEST(StageCensus, CavePlacesSeventyFourSpawnersInOrderAndSixCoins) {
    StageScene s(2);
    auto& cave = s.stageAs<tesk::CaveStage>();
    EXPECT_TRUE(cave.model && cave.backgroundEffect);
    EXPECT_EQ(StageScene::of<tesk::CaveDarkObject>(s.scene().overlays()).size(), 1u);
    const auto spawners = StageScene::of<tesk::EnemySpawner>(s.scene().objects());
    ASSERT_EQ(spawners.size(), 74u);
    std::map<StageEnemy, int> kinds;
    for (const tesk::EnemySpawner* spawner : spawners) {
        ++kinds[spawner->kind];
    }
    // The kinds add up to the 74 spawners: 8 + 9 + 33 + 24.
    EXPECT_EQ(kinds, (std::map<StageEnemy, int>{{StageEnemy::Slug, 8},
                                                {StageEnemy::RedSlime, 9},
                                                {StageEnemy::Bat, 33},
                                                {StageEnemy::Worm, 24}}));
    EXPECT_EQ(spawnPoints(s, StageEnemy::Slug), (std::vector<Point>{{2550, 2700, 4},
                                                                    {3150, 4900, 4},
                                                                    {2550, 2700, 4},
                                                                    {3150, 4900, 4},
                                                                    {12400, 2800, 6},
                                                                    {15800, 800, 5},
                                                                    {14400, -4200, 2},
                                                                    {8400, -4200, 2}}));
    // The repeated rows come in three passes: the ninth spawner starts the first pass, the 31st
    // the second.
    for (int start : {8, 30, 52}) {
        // Eight spawners come before the passes and each pass has 22, which gives 8 + 3 * 22 = 74.
        // The offset 21 is thus the last row of a pass, at 29, 51 and 73.
        EXPECT_EQ(spawners[static_cast<std::size_t>(start)]->kind, StageEnemy::RedSlime);
        EXPECT_EQ(spawners[static_cast<std::size_t>(start)]->x, 6600.0f);
        EXPECT_EQ(spawners[static_cast<std::size_t>(start + 21)]->kind, StageEnemy::Bat);
        EXPECT_EQ(spawners[static_cast<std::size_t>(start + 21)]->y, -4000.0f);
    }
    // Counts exact matches of position and layer, so a spawner moved by one pixel or one layer
    // drops out of the count.
    const auto count = [&](StageEnemy kind, Point point) {
        const std::vector<Point> points = spawnPoints(s, kind);
        return std::count(points.begin(), points.end(), point);
    };
    EXPECT_EQ(count(StageEnemy::Worm, {11800, 1600, 12}), 12);
    EXPECT_EQ(count(StageEnemy::Bat, {5400, 7650, 4}), 6);
    EXPECT_EQ(count(StageEnemy::Bat, {15000, -200, 3}), 3);
    EXPECT_EQ(count(StageEnemy::Worm, {15000, -200, 3}), 9);
    const std::vector<std::tuple<int, float, float, int>> coins = {
        {20, 7300, -4600, 0}, {20, 3600, 3600, 14}, {20, 8000, 8200, 7},
        {20, 13800, 2200, 9}, {20, 14800, -200, 9}, {20, 18800, -200, 4}};
    EXPECT_EQ(items(s), coins);
}

TEST(StageCensus, WoodsPlaceItemsSpawnersWallAndTheEventsByFlag) {
    struct FlagRow {
        int stageId;
        std::uint8_t flags;
        bool opening; // event 7 joins the window
        bool trigger; // event 8's trigger is placed
    };
    // Bit 0 suppresses the opening event and bit 1 the trigger, each without touching the other.
    // Stage 102 has neither, even with both bits clear.
    const FlagRow flagRows[] = {
        {1, 0b00, true, true}, {1, 0b01, false, true}, {1, 0b10, true, false}, {102, 0b00, false, false}};
    for (const FlagRow& row : flagRows) {
        // Puts stage and flags into one number for the failure message: stage 1 with 0b10 shows as
        // 12, stage 102 as 1020.
        SCOPED_TRACE(row.stageId * 10 + row.flags);
        StageScene s(row.stageId, row.flags);
        const auto panels = s.joiningPanels();
        int openings = 0;
        for (const auto& panel : panels) {
            const auto* event = dynamic_cast<const tesk::EventPanel*>(panel.get());
            // Other kinds of panel may be joining too; the cast gives null for them, and the null
            // test has to come before eventNo.
            openings += event != nullptr && event->eventNo() == 7 ? 1 : 0;
        }
        EXPECT_EQ(openings, row.opening ? 1 : 0);
        // Flag 0 is set once the stage is built, also in the rows that began without it, so a
        // later visit finds the opening already seen.
        EXPECT_TRUE(s.scene().progressFlags.test(0));
        const auto triggers = StageScene::of<tesk::EventObject>(s.scene().objects());
        ASSERT_EQ(triggers.size(), row.trigger ? 1u : 0u);
        if (row.trigger) {
            EXPECT_EQ(
                std::tuple(triggers[0]->eventId, triggers[0]->xMin, triggers[0]->xMax, triggers[0]->layer),
                std::tuple(8, 29000.0f, 31000.0f, 6));
        }
    }
    // With both flags set neither event is placed, and what remains is the fixed content of the
    // woods.
    StageScene s(1, 0b11);
    auto& woods = s.stageAs<tesk::WoodsStage>();
    for (const auto& model : woods.layerModels) {
        EXPECT_TRUE(model);
    }
    EXPECT_TRUE(woods.backgroundModel && woods.treeModel && woods.fogEffect);
    EXPECT_EQ(woods.bossCountdown, -1);
    const std::vector<std::tuple<int, float, float, int>> expectedItems = {
        {16, 14300, 5600, 6}, {5, 7200, 6400, 8},   {11, -4700, 2800, 5}, {12, 14700, 600, 6},
        {13, 18000, 2400, 3}, {14, 14100, 6400, 1}, {4, 900, 500, 7}};
    EXPECT_EQ(items(s), expectedItems);
    // Eight points with three spawners each give 24 birds; the copies of a point follow one
    // another directly, as in the worm list below.
    EXPECT_EQ(spawnPoints(s, StageEnemy::Bird), repeated({{2800, 500, 2},
                                                          {16900, 3150, 2},
                                                          {16900, 3600, 0},
                                                          {2700, 2700, 4},
                                                          {3950, 4450, 6},
                                                          {3950, 5400, 8},
                                                          {8100, 6600, 6},
                                                          {19400, 6600, 6}},
                                                         3));
    EXPECT_EQ(
        spawnPoints(s, StageEnemy::Worm),
        repeated({{25100, 2800, 6}, {20500, 2800, 6}, {4100, 1600, 7}, {1900, 1600, 7}, {6300, 1600, 7}},
                 12));
    const std::vector<Point> slimes = spawnPoints(s, StageEnemy::GreenSlime);
    // Fatal on a mismatch, so front and back are not read from an empty list.
    ASSERT_EQ(slimes.size(), 31u);
    EXPECT_EQ(std::count(slimes.begin(), slimes.end(), Point{17000, 1000, 4}), 2);
    EXPECT_EQ(slimes.front(), (Point{2800, 500, 2}));
    EXPECT_EQ(slimes.back(), (Point{15800, 1400, 6}));
    // The three kinds account for every spawner: 24 birds, 60 worms and 31 slimes make 115.
    EXPECT_EQ(StageScene::of<tesk::EnemySpawner>(s.scene().objects()).size(), 115u);
    // Only layer 6 ends with the arena wall.
    for (int layer = 0; layer < 9; ++layer) {
        const tesk::TerrainLine& last = s.stage().getTerrainLines(layer).back();
        // Compares two truths, so it fails both when layer 6 lacks the wall and when another layer
        // ends with one.
        EXPECT_EQ(last.x1 == 28900.0 && last.friction == 1, layer == 6) << layer;
    }
    const tesk::TerrainLine& wall = s.stage().getTerrainLines(6).back();
    // The wall stands 100 pixels left of the trigger's start at 29000, on the same layer 6. It is
    // there although the flags keep the trigger itself out.
    EXPECT_EQ(std::tuple(wall.x1, wall.y1, wall.x2, wall.y2, wall.c),
              std::tuple(28900.0, -1000.0, 28900.0, 10000.0, 28900.0));
    // The same values as the left wall of the boss base: side 1, vertical, and no neighbours.
    EXPECT_EQ(std::tuple(wall.side, wall.vertical, wall.horizontal, wall.flags, wall.prevLine, wall.nextLine),
              std::tuple(1, 1, 0, 1, -1, -1));
}

} // namespace
