// Script commands on the portraits and the scene-end record, including malformed input, and the
// portraits' per-frame fading, sliding and card turn.
#include "game/ui/EventCommands.h"
#include "engine/core/MakeShared.h"
#include "game/ui/EventPortraits.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesk {
namespace {

// Runs script text through the real parser and executor against one set of portraits and one
// scene-end record. Both carry over between run calls within a test, while googletest builds a new
// fixture for each test.
class Commands : public testing::Test {
protected:
    // The manager already shares this map, so portraits added here are the ones the commands find.
    Commands() {
        for (std::u16string_view name : portraitNames) {
            auto portrait = vx::makeShared<EventCharacterData>();
            (*map)[vx::WString(name)] = portrait;
        }
        // Only sera has pictures here: three empty slots.
        (*map)[u"sera"]->images.resize(3);
    }

    // The lookup is not checked, so the name must be one of portraitNames.
    EventCharacterData& portrait(std::u16string_view name) { return *map->find(name)->second; }

    void run(std::u16string_view script) {
        for (const ScriptPage& page : readScriptPages(script)) {
            for (const ScriptCommand& command : page.commands) {
                executeScriptCommand(command, state, context);
            }
        }
    }

    // The order matters: the manager is built from the map and the context from the manager.
    vx::SharedPtr<EventCharacterMap> map = vx::makeShared<EventCharacterMap>();
    EventManager manager{map};
    EventScriptState state;
    std::vector<std::int32_t> sounds;
    // Sounds are recorded instead of played. The predicate admits only the ids 0, 2 and 102, which
    // is why [ms,0] is taken while [ms,7] and [ms,101] count as malformed.
    EventCommandContext context{manager, [this](std::int32_t n) { sounds.push_back(n); },
                                [](std::int32_t id) { return id == 0 || id == 2 || id == 102; }, 5};
};

TEST_F(Commands, PortraitCommands) {
    // sp places a portrait at once and moves its target along, so it does not slide afterwards.
    // stp sets only the target: saki's x stays 0 until updatePosition runs.
    run(u"[sp,sera,100,60][stp,saki,30,40][a,mill][ss,saki,9][id,sera,2][flip,sera,t][flip,saki,T]");
    const EventCharacterData& sera = portrait(u"sera");
    EXPECT_EQ(sera.x, 100.0f);
    EXPECT_EQ(sera.targetY, 60.0f);
    EXPECT_EQ(sera.imageIndex, 2);
    EXPECT_TRUE(sera.flipped);
    EXPECT_EQ(sera.scaleTarget, -100);
    const EventCharacterData& saki = portrait(u"saki");
    EXPECT_EQ(saki.x, 0.0f);
    EXPECT_EQ(saki.targetX, 30.0f);
    EXPECT_EQ(saki.moveStep, 9);
    EXPECT_FALSE(saki.flipped); // only a lower-case "t" mirrors
    EXPECT_EQ(portrait(u"mill").brightnessTarget, 100);
    // A blank after the comma names no portrait.
    run(u"[sp, sera,5,5]");
    EXPECT_EQ(sera.x, 100.0f);
}

TEST_F(Commands, FocusTakesThePictureOnlyWithExactlyThreeTokens) {
    run(u"[f,saki,3]");
    EXPECT_TRUE(portrait(u"saki").focused);
    EXPECT_EQ(portrait(u"saki").imageIndex, 3);
    // Four tokens still move the focus but leave picture 3 in place. The second command then shows
    // that f is exclusive, since focusing sera takes the focus from saki.
    run(u"[f,saki,7,9][f,sera]");
    EXPECT_EQ(portrait(u"saki").imageIndex, 3);
    EXPECT_FALSE(portrait(u"saki").focused);
    EXPECT_TRUE(portrait(u"sera").focused);
    // Unlike f, ff adds a portrait to the focus without clearing the others.
    run(u"[ff,saki]");
    EXPECT_TRUE(portrait(u"sera").focused);
    EXPECT_TRUE(portrait(u"saki").focused);
}

TEST_F(Commands, EndOfSceneRecordKeepsTheLastValue) {
    run(u"[ms,2][ms,0][mc,25600,324][ne,3][ne,x][fl,20][bl]");
    EXPECT_EQ(state.nextStage, 0);
    EXPECT_TRUE(state.moveHeroine);
    // The script's coordinates are divided by four: 25600 becomes 6400, 324 becomes 81, and the 1
    // further down becomes 0.25, so the fraction survives.
    EXPECT_EQ(state.moveX, 6400.0f);
    EXPECT_EQ(state.moveY, 81.0f);
    // Without a third number mc leaves the layer at -1; the later [mc,1,2,2] sets it to 2.
    EXPECT_EQ(state.moveLayer, -1);
    EXPECT_EQ(state.nextEvent, -1); // a letter reads -1: no next event
    EXPECT_EQ(state.flashTimer, 20);
    EXPECT_EQ(state.blackoutTimer, 180);
    EXPECT_FALSE(state.blackoutKept);
    run(u"[mc,1,2,2][ble][boss][se,0][se,11]");
    EXPECT_EQ(state.moveX, 0.25f);
    EXPECT_EQ(state.moveLayer, 2);
    EXPECT_TRUE(state.blackoutKept);
    // Sounds 0 and 11 are both accepted, and 12 is refused in the malformed list, so the valid
    // numbers run from 0 to 11.
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{0, 11}));
}

TEST_F(Commands, MalformedCommandsChangeNothing) {
    const std::u16string_view rows[] = {
        u"[]",
        u"[sp,sera,1]",
        u"[stp,sera]",
        u"[a]",
        u"[d]",
        u"[f]",
        u"[id,sera]",
        u"[ss,sera]",
        u"[flip,sera]",
        u"[flip,nobody,t]",
        u"[flip,,t]",
        u"[se]",
        u"[se,-1]",
        u"[se,x]",
        u"[se,12]",
        u"[se,13]",
        u"[se,99999999999]",
        u"[fl]",
        u"[ms]",
        u"[ms,7]",
        u"[ms,101]",
        u"[mc,4]",
        u"[ne]",
        u"[ne,5]",
        u"[unknown,sera]",
        u"[SP,sera,1,1]",
        u"[a,Sera]",
    };
    // A default record serves as the reference. The rows run one after another without a reset, so
    // a change that slipped through would also fail the rows after it.
    const EventScriptState fresh;
    for (std::u16string_view row : rows) {
        // Narrowing each character to char loses nothing here because the rows are plain ASCII.
        SCOPED_TRACE(std::string(row.begin(), row.end()));
        run(row);
        EXPECT_EQ(state.nextStage, fresh.nextStage);
        EXPECT_EQ(state.nextEvent, fresh.nextEvent);
        EXPECT_FALSE(state.moveHeroine);
        EXPECT_EQ(state.flashTimer, 0);
        EXPECT_TRUE(sounds.empty());
        // All portraits are checked, not just the one named, so a command that hits the wrong one
        // is noticed too.
        for (std::u16string_view name : portraitNames) {
            const EventCharacterData& p = portrait(name);
            EXPECT_EQ(p.x, 0.0f);
            EXPECT_EQ(p.brightnessTarget, 0);
            EXPECT_EQ(p.imageIndex, 0);
            EXPECT_EQ(p.scaleTarget, 100);
            EXPECT_EQ(p.moveStep, 5);
        }
    }
}

TEST_F(Commands, OutOfRangePicturesAndNegativeStepsAreSafe) {
    // id stores any number as it is, and getImage does the range check: 7 and -1 lie outside
    // sera's three slots, and rive has no slots at all. A negative step is raised to 0.
    run(u"[id,sera,7][ss,sera,-4][a,rive][id,rive,2]");
    EXPECT_EQ(portrait(u"sera").imageIndex, 7); // kept, but shows nothing
    EXPECT_FALSE(portrait(u"sera").getImage());
    EXPECT_FALSE(portrait(u"rive").getImage());
    run(u"[id,sera,-1]");
    EXPECT_FALSE(portrait(u"sera").getImage());
    EXPECT_EQ(portrait(u"sera").moveStep, 0);
    // With a step of 0 the portrait has a target but never moves towards it, rather than sliding
    // away from it.
    run(u"[stp,sera,50,50]");
    portrait(u"sera").updatePosition();
    EXPECT_EQ(portrait(u"sera").x, 0.0f);
}

TEST(EventPortrait, BrightnessSettlesAtHalfOutOfFocus) {
    struct Row {
        bool focused;
        std::int32_t target;
        std::int32_t frames; // to settle
        std::int32_t level;
    };
    // Brightness moves 5 a frame. Out of focus the target is halved, so 100 settles at 50 after 10
    // frames; in focus it takes 20 to reach 100. With target 0 the portrait is settled from the
    // start.
    const Row rows[] = {{false, 100, 10, 50}, {true, 100, 20, 100}, {true, 0, 0, 0}};
    for (const Row& row : rows) {
        EventCharacterData p;
        p.focused = row.focused;
        p.brightnessTarget = row.target;
        for (std::int32_t i = 0; i < row.frames; ++i) {
            // Checked before each update, so arriving a frame early fails as well as arriving
            // late.
            EXPECT_LT(p.brightness, row.level);
            p.updateBrightness();
        }
        EXPECT_EQ(p.brightness, row.level);
        // One update more must not overshoot the settled level.
        p.updateBrightness();
        EXPECT_EQ(p.brightness, row.level);
    }
}

TEST(EventPortrait, SlideLandsExactlyOnEachAxis) {
    EventCharacterData p;
    p.targetX = 100.0f;
    p.targetY = -30.0f;
    std::int32_t xArrives = 0;
    std::int32_t yArrives = 0;
    // At the default step of 5, x needs 100 / 5 = 20 frames and y needs 30 / 5 = 6. Counting
    // starts at 1 because 0 means not yet arrived, and y must then hold still while x goes on.
    for (std::int32_t frame = 1; frame <= 25; ++frame) {
        p.updatePosition();
        if (!xArrives && p.x == p.targetX) {
            xArrives = frame;
        }
        if (!yArrives && p.y == p.targetY) {
            yArrives = frame;
        }
    }
    EXPECT_EQ(xArrives, 20);
    EXPECT_EQ(yArrives, 6);
    EXPECT_EQ(p.y, -30.0f);
}

TEST(EventPortrait, CardTurnEdges) {
    EventCharacterData p;
    p.x = 10.0f;
    p.scaleTarget = -100;
    std::vector<std::int32_t> scales;
    for (int i = 0; i < 11; ++i) {
        p.updateScale();
        scales.push_back(p.scale);
    }
    // The turn takes 20 a frame, passes through 0, where the card is seen edge-on, and stops at
    // -100; the eleventh update changes nothing.
    EXPECT_EQ(scales, (std::vector<std::int32_t>{80, 60, 40, 20, 0, -20, -40, -60, -80, -100, -100}));
    struct Row {
        std::int32_t scale;
        float left;
        float right;
    };
    // The card turns about its centre, 10 + 200 / 2 = 110. At scale 0 both edges meet there, and
    // at -100 they have changed places, which draws the picture mirrored.
    const Row rows[] = {{100, 10.0f, 210.0f}, {0, 110.0f, 110.0f}, {-100, 210.0f, 10.0f}};
    for (const Row& row : rows) {
        p.scale = row.scale;
        EXPECT_NEAR(p.leftEdge(200.0f), row.left, 1e-3f) << row.scale;
        EXPECT_NEAR(p.rightEdge(200.0f), row.right, 1e-3f) << row.scale;
    }
}

} // namespace
} // namespace tesk
