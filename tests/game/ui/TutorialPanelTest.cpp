// The manual pages: turning with Left, Right and Decide, closing, and the slide of a turn.
#include "game/ui/TutorialPanel.h"
#include "tests/game/ui/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesk {
namespace {

using test::cancelSound;
using test::enterSound;
using test::paperSound;
using test::press;
using test::takeSounds;

// Steps a manual panel by hand, one key set per frame, and reads back its page, its closing delay,
// the recorded sounds and where the pages are drawn. The first test runs a table of key presses
// from a chosen page; the second follows one turn from the press to rest and then reverses another
// midway.
TEST(TutorialPanel, TurnsAndCloses) {
    struct Row {
        const char* what;
        std::int32_t page;
        MenuKeys keys;
        std::int32_t pageAfter;
        bool closing;
        std::vector<std::string> sounds;
    };
    // Pages run from 0 to 4. Turning keys act before Decide: from page 3, Right reaches page 4 and
    // Decide then finds the last page and closes, in a single step.
    const Row rows[] = {
        {"left on the first page", 0, press({UIKey::Left}), 0, false, {}},
        {"right on the last page", 4, press({UIKey::Right}), 4, false, {}},
        {"decide turns forward", 2, press({UIKey::Decide}), 3, false, {paperSound}},
        {"decide on the last page closes", 4, press({UIKey::Decide}), 4, true, {cancelSound}},
        {"right, then decide on the page reached",
         3,
         press({UIKey::Right, UIKey::Decide}),
         4,
         true,
         {paperSound, cancelSound}},
        {"left and right cancel out",
         2,
         press({UIKey::Left, UIKey::Right}),
         2,
         false,
         {paperSound, paperSound}},
        {"cancel closes", 1, press({UIKey::Cancel}), 1, true, {cancelSound}},
        {"menu closes", 3, press({UIKey::Menu}), 3, true, {cancelSound}},
    };
    test::SceneHarness harness;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        takeSounds();
        TutorialPanel panel;
        // Making the panel plays the enter sound. Taking it here also empties the record, so the
        // row's own sounds are compared alone.
        EXPECT_EQ(takeSounds(), std::vector{enterSound});
        // A new panel ignores keys for its first ten steps, so the row's keys come in the
        // eleventh.
        for (int frame = 0; frame < 10; ++frame) {
            panel.step(press({UIKey::Right}));
        }
        EXPECT_EQ(panel.page, 0);
        panel.page = row.page;
        panel.step(row.keys);
        EXPECT_EQ(panel.page, row.pageAfter);
        EXPECT_EQ(panel.closeDelay, row.closing ? 10 : 0);
        EXPECT_EQ(takeSounds(), row.sounds);
    }
}

TEST(TutorialPanel, SlideOfATurn) {
    test::SceneHarness harness;
    TutorialPanel panel;
    panel.openDelay = 0;
    panel.step(press({UIKey::Right}));
    // In the frame of the press the old page still covers the screen.
    EXPECT_EQ(panel.placement().outgoing, 0);
    EXPECT_FLOAT_EQ(panel.placement().outgoingX, 0.0f);
    EXPECT_FLOAT_EQ(panel.placement().currentX, 800.0f);
    for (int frame = 1; frame < TutorialPanel::slideFrames; ++frame) {
        panel.step({});
    }
    // One step before the end about 2.5 of the 800 pixels are left; the next step drops the
    // outgoing page.
    EXPECT_NEAR(panel.placement().currentX, 800.0f - 800.0f * 0.99692f, 0.01f);
    panel.step({});
    EXPECT_EQ(panel.placement().outgoing, -1);
    EXPECT_FLOAT_EQ(panel.placement().currentX, 0.0f);
    // Back during a slide: the page just left comes in from the left.
    panel.step(press({UIKey::Right}));
    panel.step(press({UIKey::Left}));
    // The pages went 1, 2 and back to 1, so page 2 is now the outgoing one.
    EXPECT_EQ(panel.page, 1);
    EXPECT_EQ(panel.placement().outgoing, 2);
    EXPECT_FLOAT_EQ(panel.placement().currentX, -800.0f);
}

} // namespace
} // namespace tesk
