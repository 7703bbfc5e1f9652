// Panels over a real scene on fixture stages, run through the main loop: the end of an event
// scene, the trip to the base, and the world map's key table against the progress flags.
#include "engine/core/MakeShared.h"
#include "engine/game/Window.h"
#include "game/scene/DelayedEvent.h"
#include "game/ui/EventPanel.h"
#include "game/ui/ReturnToBasePanels.h"
#include "game/ui/WorldMapPanel.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

using test::SceneHarness;

// Checks when panels change the stage and how their fades run, by counting passes or updates.
// Panels added to the Window here are driven by the harness's main loop, while others are updated
// by hand so that single steps can be read. Stage changes are read from the scene's stageId, which
// starts at 101 on the fixture. The world map's cursor rules are tested apart from any panel, as a
// function of cursor, keys and flags.
void push(const vx::SharedPtr<vx::game::Panel>& panel) {
    vx::game::Window::instance().addChild(panel);
}

// Event 900 is "[ms,102]": its only page has no text, so it passes at once, the panel fades out
// over the next updates, darkens for 30 and then changes the stage.
TEST(EventPanelEnd, StageChangeComesThirtyUpdatesAfterTheFadeOut) {
    struct Row {
        int passes;
        int stage;
    };
    // The two rows bracket the change: the stage is still 101 after 34 passes and 102 after 40.
    // Each row starts from a new harness, so the passes do not add up.
    const Row rows[] = {{34, 101}, {40, 102}};
    for (const Row& row : rows) {
        SceneHarness harness;
        auto panel = vx::makeShared<EventPanel>(900, harness.scene());
        push(panel);
        harness.run(row.passes);
        EXPECT_EQ(harness.scene().stageId, row.stage) << row.passes << " passes";
        // This holds in the 34-pass row too: the script has already named the next stage and only
        // the change itself is pending.
        EXPECT_EQ(panel->scriptState().nextStage, 102);
        EXPECT_EQ(panel->fadeTarget(), -1);
    }
}

TEST(EventPanelEnd, ADelayedEventOpensItsScene) {
    SceneHarness harness;
    harness.scene().addFrameListener(vx::makeShared<DelayedEvent>(harness.scene(), 900, 3));
    // Three scene steps use up the listener's count of 3; the 40 passes then give the opened event
    // as long as the longer row above.
    harness.step(3);
    harness.run(40);
    EXPECT_EQ(harness.scene().stageId, 102);
}

TEST(KyotenReturn, ChangesToTheBaseAtFullBlack) {
    struct Row {
        int passes;
        int stage;
    };
    // Stage 0 is the base, and the change must fall after pass 25 and no later than pass 35.
    const Row rows[] = {{25, 101}, {35, 0}};
    for (const Row& row : rows) {
        SceneHarness harness;
        auto trip = vx::makeShared<KyotenReturnPanel>(harness.scene());
        push(trip);
        harness.run(row.passes);
        EXPECT_EQ(harness.scene().stageId, row.stage) << row.passes << " passes";
    }
}

TEST(KyotenReturn, BlackFadesOutAndBackAroundTheChange) {
    SceneHarness harness;
    KyotenReturnPanel trip(harness.scene(), 180);
    const std::int32_t playFrames = harness.scene().playFrames;
    EXPECT_EQ(trip.blackAlpha(), -1);
    // Alone and not on the Window the panel is not front-most: the scene does not step, and the
    // fade runs on.
    std::vector<std::int32_t> alphas;
    // With 180 as the start, black is -1 (none) at update 179, 0 at 180 and 1 * 255 / 30 = 8 at
    // 181. At 209 it is 29 * 255 / 30 = 246, and update 210 brings both 255 and the new stage, so
    // the change is never seen through a half-dark screen.
    for (int t = 1; t <= 209; ++t) {
        trip.update();
        if (t >= 179) {
            alphas.push_back(trip.blackAlpha());
        }
    }
    EXPECT_EQ(alphas[0], -1);
    EXPECT_EQ(alphas[1], 0);
    EXPECT_EQ(alphas[2], 8);
    EXPECT_EQ(alphas.back(), 246);
    EXPECT_EQ(harness.scene().playFrames, playFrames);
    EXPECT_EQ(harness.scene().stageId, 101);
    trip.update();
    EXPECT_EQ(harness.scene().stageId, 0);
    EXPECT_EQ(trip.blackAlpha(), 255);
}

TEST(WorldMap, KeyTableAgainstTheProgressFlags) {
    struct Row {
        const char* what;
        std::bitset<4> flags;
        std::int32_t cursor;
        WorldMapKeys keys;
        // The expected result in the order cursor, moved, chosen. Cursor 0 is the base, 1 the
        // woods and 2 the cave.
        WorldMapMove move;
    };
    const std::bitset<4> none;
    // Bit 1 opens the cave; the base and the woods need no flag.
    const std::bitset<4> caveOpen(0b0010);
    // Keys are tried in a fixed order and the first one that applies to the cursor ends the
    // search. Right therefore beats Down at the base, and Down towards the closed cave swallows a
    // Decide pressed with it.
    const Row rows[] = {
        {"base right to the woods", none, 0, {.right = true}, {1, true, false}},
        {"base down: the cave is closed", none, 0, {.down = true}, {0, false, false}},
        {"base down to the open cave", caveOpen, 0, {.down = true}, {2, true, false}},
        {"woods left to the base", none, 1, {.left = true}, {0, true, false}},
        {"woods down: closed", none, 1, {.down = true}, {1, false, false}},
        {"cave up to the base", caveOpen, 2, {.up = true}, {0, true, false}},
        {"cave right to the woods", caveOpen, 2, {.right = true}, {1, true, false}},
        {"only the first key counts", caveOpen, 0, {.right = true, .down = true}, {1, true, false}},
        {"a closed first key still hides the second",
         none,
         0,
         {.down = true, .decide = true},
         {0, false, false}},
        {"decide", none, 1, {.decide = true}, {1, false, true}},
        {"keys of other cursors do nothing", none, 1, {.right = true, .up = true}, {1, false, false}},
    };
    for (const Row& row : rows) {
        const WorldMapMove move = moveWorldCursor(row.cursor, row.keys, row.flags);
        EXPECT_EQ(move.cursor, row.move.cursor) << row.what;
        EXPECT_EQ(move.moved, row.move.moved) << row.what;
        EXPECT_EQ(move.chosen, row.move.chosen) << row.what;
    }
    EXPECT_TRUE(isWorldDestinationOpen(0, none));
    EXPECT_TRUE(isWorldDestinationOpen(1, none));
    EXPECT_FALSE(isWorldDestinationOpen(2, none));
    EXPECT_TRUE(isWorldDestinationOpen(2, caveOpen));
}

TEST(WorldMap, FadesInOverFortyFramesAndWaitsTwentyForInput) {
    SceneHarness harness;
    WorldMapPanel map(harness.scene());
    EXPECT_EQ(map.brightness(), 0);
    for (int i = 0; i < 20; ++i) {
        map.update();
    }
    // Integer division gives 5100 / 40 = 127 halfway; the other 20 updates reach 255, and by then
    // the countdown has run out too.
    EXPECT_EQ(map.brightness(), 20 * 255 / 40);
    for (int i = 0; i < 20; ++i) {
        map.update();
    }
    EXPECT_EQ(map.brightness(), 255);
    EXPECT_EQ(map.countdown(), 0);
}

} // namespace
} // namespace tesk
