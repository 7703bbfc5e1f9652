// Event scenes running in the real main loop over a scene on fixture stages, with Decide pressed
// on scripted passes: the end's fade, dark panels and closing actions, a next event waiting behind
// its dark panel, black-outs, the white flash and the portraits' steps; and the return-to-base
// question.
#include "game/ui/EventPanel.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/DarkPanel.h"
#include "game/ui/ReturnToBasePanels.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/ui/DrawnQuads.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace tesk {
namespace {

using test::SceneHarness;

constexpr std::uint8_t enter = 28, right = 205, backSpace = 14;

// The keyboard of this executable, in place before the engine starts in the first test.
platform::input::ScriptedInput& keyboard() {
    static platform::input::ScriptedInput& input = vx::test::installScriptedInput();
    return input;
}
[[maybe_unused]] const bool keyboardInstalled = (keyboard(), true);

vx::game::Panel* frontPanel() {
    const auto& children = vx::game::Window::instance().children();
    return children.empty() ? nullptr : children.back().get();
}

bool darkInFront() {
    return dynamic_cast<const DarkPanel*>(frontPanel()) != nullptr;
}

// n passes of the main loop with keys held in the passes given, and look called after each
// pass's tree update.
void runPasses(int n, const std::map<std::uint64_t, std::vector<std::uint8_t>>& keys,
               const std::function<void(std::uint64_t pass)>& look) {
    vx::test::MainLoopHarness& loop = test::GameWorld::instance().loop();
    test::KeySchedule schedule(loop, keyboard());
    for (const auto& [pass, held] : keys) {
        schedule.hold(pass, held);
    }
    const test::ScopedListener after(vx::game::Application::instance().lateUpdateListeners(),
                                     [&] { look(loop.pass()); });
    loop.run(static_cast<std::uint64_t>(n));
}

// The passes of an event scene, from its first update on.
class RunningEvent : public testing::Test {
protected:
    void open(const char16_t* script) {
        panel = vx::makeShared<EventPanel>(50, scene, vx::WString(script));
        vx::game::Window::instance().addChild(panel);
    }

    SceneHarness harness;
    GameScene& scene = harness.scene();
    vx::SharedPtr<EventPanel> panel;
};

constexpr std::uint64_t decidePass = 20; // the text is fully faded in by then

// From the Decide that finds the script used up: 17 updates of fade-out, then the dark panel
// (40, 30, 0), and 30 updates later the closing: a stage change, which wins over a move, or the
// move with its layer; then the dark panel (90, 0, 30) and the HUD back.
TEST(EventSceneEnd, Timing) {
    struct Row {
        const char16_t* script;
        int stage;
        float x; // y is left out: the dark panel in front runs the scene, and she falls, in that pass
        int layer;
    };
    for (const Row& row :
         {Row{u"[mc,400,800,2][ms,0]Hi", 0, -1, -1}, Row{u"[mc,400,800,2]Hi", 101, 100, 2}}) {
        SCOPED_TRACE(testing::Message() << vx::WString(row.script).size());
        SceneHarness harness;
        GameScene& scene = harness.scene();
        auto panel = vx::makeShared<EventPanel>(50, scene, vx::WString(row.script));
        vx::game::Window::instance().addChild(panel);
        std::map<std::uint64_t, int> fade, stage;
        std::map<std::uint64_t, bool> dark, hidden;
        float x = 0;
        runPasses(decidePass + 52, {{decidePass, {enter}}}, [&](std::uint64_t pass) {
            if (pass == decidePass + 48) {
                x = scene.getPlayer()->x;
            }
            fade[pass] = panel->fade();
            stage[pass] = scene.stageId;
            dark[pass] = darkInFront();
            hidden[pass] = scene.hidden;
        });
        EXPECT_EQ(fade[decidePass - 1], 100);
        EXPECT_EQ(panel->fadeTarget(), -1);
        EXPECT_EQ(fade[decidePass + 16], 4);
        EXPECT_EQ(fade[decidePass + 17], -1);
        EXPECT_FALSE(dark[decidePass + 17]);
        EXPECT_TRUE(dark[decidePass + 18]) << "the dark panel (40, 30, 0) joins";
        EXPECT_EQ(stage[decidePass + 47], 101);
        EXPECT_TRUE(hidden[decidePass + 47]);
        EXPECT_EQ(stage[decidePass + 48], row.stage);
        EXPECT_FALSE(hidden[decidePass + 48]);
        EXPECT_TRUE(dark[decidePass + 49]) << "the dark panel (90, 0, 30)";
        if (row.layer >= 0) {
            EXPECT_EQ(x, row.x);
            EXPECT_EQ(scene.getPlayer()->layer, row.layer);
            EXPECT_EQ(scene.getPartner()->layer, row.layer);
            EXPECT_EQ(scene.activeLayer, row.layer);
        } else {
            EXPECT_NE(x, 100.0f) << "the stage change wins over the move";
        }
    }
}

// The next event is made at the closing and stays dormant (fade 0) behind the dark panel of 90
// frames; it starts fading in the first pass it is in front.
TEST_F(RunningEvent, NextEventWaitsBehindItsDarkPanel) {
    open(u"[ne,900]Hi");
    const std::uint64_t closing = decidePass + 48;
    std::map<std::uint64_t, int> nextFade;
    std::map<std::uint64_t, bool> dark;
    runPasses(closing + 100, {{decidePass, {enter}}}, [&](std::uint64_t pass) {
        dark[pass] = darkInFront();
        for (const auto& child : vx::game::Window::instance().children()) {
            if (const auto* next = dynamic_cast<const EventPanel*>(child.get());
                next && next->eventNo() == 900) {
                nextFade[pass] = next->fade();
            }
        }
    });
    EXPECT_EQ(nextFade.begin()->first, closing);
    EXPECT_TRUE(dark[closing + 89]);
    EXPECT_FALSE(dark[closing + 90]);
    EXPECT_EQ(nextFade[closing + 90], 0);
    EXPECT_EQ(nextFade[closing + 91], 6);
}

// The black picture's alpha over the 180 frames of "bl", counted from the page that starts it:
// in over 60, black for 60, out over 60; the portraits move only in the black middle. With "ble"
// the last 60 frames stay black.
TEST(EventSceneBlackOut, AlphaAndPortraitSteps) {
    struct Row {
        int frame;
        int alpha;
        int keptAlpha;
        float x;
    };
    const Row rows[] = {{0, 0, 0, 0},         {1, 4, 4, 0},       {30, 127, 127, 0},    {59, 250, 250, 0},
                        {60, 255, 255, 0},    {61, 255, 255, 5},  {120, 255, 255, 300}, {121, 250, 255, 300},
                        {150, 127, 255, 300}, {179, 4, 255, 300}, {180, -1, -1, 300}};
    for (const char16_t* command : {u"bl", u"ble"}) {
        SCOPED_TRACE(vx::WString(command).size() == 2 ? "bl" : "ble");
        SceneHarness harness;
        auto panel = vx::makeShared<EventPanel>(
            50, harness.scene(), u"[sp,sera,0,0]Hi\n\n[" + vx::WString(command) + u"][stp,sera,300,0]Yo");
        vx::game::Window::instance().addChild(panel);
        std::map<std::uint64_t, int> alpha;
        std::map<std::uint64_t, float> x;
        runPasses(decidePass + 182, {{decidePass, {enter}}}, [&](std::uint64_t pass) {
            alpha[pass] = panel->blackoutAlpha();
            x[pass] = panel->portrait(u"sera").x;
        });
        for (const Row& row : rows) {
            const std::uint64_t pass = decidePass + static_cast<std::uint64_t>(row.frame);
            EXPECT_EQ(alpha[pass], vx::WString(command) == u"bl" ? row.alpha : row.keptAlpha) << row.frame;
            EXPECT_EQ(x[pass], row.x) << row.frame;
        }
    }
}

// "fl": the white picture over everything at min(32 t, 255) of the panel's opacity, t counting
// down from the frames given.
TEST_F(RunningEvent, FlashFadesOut) {
    open(u"Hi\n\n[fl,10]Yo");
    const vx::game::Texture* white = test::textureOf(u"data/event/white.png");
    const auto device = vx::game::GraphicManager::instance().createGraphicDevice();
    std::map<std::uint64_t, std::vector<std::uint32_t>> alphas;
    runPasses(decidePass + 12, {{decidePass, {enter}}}, [&](std::uint64_t pass) {
        panel->draw2D(device->graphics2D());
        for (const test::Quad& q : test::withTexture(test::takeQuads(device->graphics2D()), white)) {
            alphas[pass].push_back(q.alpha);
        }
    });
    struct Row {
        int frame;
        std::vector<std::uint32_t> alpha;
    };
    const Row rows[] = {{-1, {}}, {0, {255}}, {1, {255}}, {2, {224}}, {6, {96}}, {8, {32}}, {9, {}}};
    for (const Row& row : rows) {
        EXPECT_EQ(alphas[decidePass + static_cast<std::uint64_t>(row.frame)], row.alpha) << row.frame;
    }
}

// Shown portraits fade 5 a frame to 100 when focused, to 50 when not; a flip turns the card by 20
// a frame, and each is drawn at its grey level.
TEST_F(RunningEvent, PortraitsFadeAndTurn) {
    open(u"[sp,sera,40,60][sp,saki,440,60][a,saki][f,sera][flip,saki,t]Hi");
    std::map<std::uint64_t, int> sera, saki, scale;
    std::uint64_t first = 0;
    runPasses(40, {}, [&](std::uint64_t pass) {
        if (panel->portrait(u"sera").brightness > 0 && first == 0) {
            first = pass;
        }
        sera[pass] = panel->portrait(u"sera").brightness;
        saki[pass] = panel->portrait(u"saki").brightness;
        scale[pass] = panel->portrait(u"saki").scale;
    });
    ASSERT_GT(first, 0u);
    struct Row {
        std::uint64_t frame;
        int sera, saki, scale;
    };
    for (const Row& row : {Row{0, 5, 5, 80}, Row{4, 25, 25, 0}, Row{9, 50, 50, -100}, Row{10, 55, 50, -100},
                           Row{19, 100, 50, -100}, Row{25, 100, 50, -100}}) {
        EXPECT_EQ(sera[first + row.frame], row.sera) << row.frame;
        EXPECT_EQ(saki[first + row.frame], row.saki) << row.frame;
        EXPECT_EQ(scale[first + row.frame], row.scale) << row.frame;
    }
}

// Keys wait out the 10 opening frames; Right toggles to yes, Decide on yes writes the flag 10
// updates later; Decide on no or Cancel closes after one update without it.
TEST(AskReturn, QuestionTiming) {
    struct Row {
        const char* what;
        std::map<std::uint64_t, std::vector<std::uint8_t>> keys;
        std::uint64_t closedPass;
        bool flag;
    };
    const Row rows[] = {
        {"yes", {{3, {right}}, {15, {right}}, {17, {enter}}}, 27, true},
        {"no", {{15, {right}}, {17, {right}}, {19, {enter}}}, 20, false},
        {"cancel", {{15, {right}}, {17, {backSpace}}}, 18, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SceneHarness harness;
        bool flag = false;
        auto panel = vx::makeShared<AskReturnKyotenPanel>(&flag);
        vx::game::Window::instance().addChild(panel);
        std::map<std::uint64_t, bool> open, yes, written;
        runPasses(35, row.keys, [&](std::uint64_t pass) {
            open[pass] = frontPanel() == panel.get();
            yes[pass] = panel->yesSelected();
            written[pass] = flag;
        });
        EXPECT_FALSE(yes[5]) << "no key in the opening frames";
        EXPECT_TRUE(yes[15]);
        EXPECT_TRUE(open[row.closedPass - 1]);
        EXPECT_EQ(written[row.closedPass - 1], false);
        EXPECT_EQ(written[row.closedPass], row.flag);
        EXPECT_FALSE(open[row.closedPass + 1]);
    }
}

} // namespace
} // namespace tesk
