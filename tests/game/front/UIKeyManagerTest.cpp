// The menu keys over the real input managers and scripted input: held and pressed over two frames
// for every UI key and its sources, Restart answering Decide, anything pressed, and focus loss.
#include "game/front/UIKeyManager.h"
#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"
#include "tests/game/front/SceneInputSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::input::PadSample;
using platform::input::ScriptedInput;
using tesk::GameConfig;
using tesk::UIKey;
using tesk::UIKeyManager;
using enum platform::input::HatBits;

// Nothing held for two passes, so the next input is new.
void settle(ScriptedInput& input) {
    input.releaseAll();
    // The pad is reset along with the keys because the tests set either or both, and a button left
    // down would carry into the next case.
    input.setPad({});
    vx::test::runInputListeners(2);
}

// One input state and the answer expected for one UI key. All of a row's keys and its pad sample
// are applied together, so a row can also show that a source does not answer a key: 28 and 44 held
// together must leave Cancel untouched.
struct UICase {
    const char* what;
    std::vector<std::uint8_t> keys;
    // Two stick axes, the hat, then a button mask in which button n is bit n, so 1u << 7 is button
    // 7.
    PadSample pad;
    bool restartWithOK;
    UIKey key;
    // In the first and the second frame of the hold.
    bool held[2];
    // True only for the frame in which the input is new; no row expects a press in the second
    // frame, since a hold does not repeat.
    bool pressed[2];
};

// The last two rows ask for values just outside the range 0 to 10, with many sources down and
// RestartWithOK on, so an answer leaking from a neighbouring key would show.
const UICase uiCases[] = {
    {"left arrow", {203}, {}, false, UIKey::Left, {true, true}, {true, false}},
    {"stick right", {}, {32767, 0}, false, UIKey::Right, {true, true}, {true, false}},
    {"hat up", {}, {0, 0, hatUp}, false, UIKey::Up, {true, true}, {true, false}},
    {"down arrow", {208}, {}, false, UIKey::Down, {true, true}, {true, false}},
    {"down arrow is not up", {208}, {}, false, UIKey::Up, {false, false}, {false, false}},
    {"Attack key Z", {44}, {}, false, UIKey::Decide, {true, true}, {true, false}},
    {"Attack button 2", {}, {0, 0, hatCentered, 1u << 2}, false, UIKey::Decide, {true, true}, {true, false}},
    {"Enter", {28}, {}, false, UIKey::Decide, {true, true}, {true, false}},
    {"keypad Enter", {0x9C}, {}, false, UIKey::Decide, {true, true}, {true, false}},
    {"Space is a press only", {57}, {}, false, UIKey::Decide, {false, false}, {true, false}},
    {"Jump key X", {45}, {}, false, UIKey::Cancel, {true, true}, {true, false}},
    {"Jump button 0", {}, {0, 0, hatCentered, 1u}, false, UIKey::Cancel, {true, true}, {true, false}},
    {"BackSpace", {14}, {}, false, UIKey::Cancel, {true, true}, {true, false}},
    {"Menu key Q", {16}, {}, false, UIKey::Menu, {true, true}, {true, false}},
    {"Menu button 7", {}, {0, 0, hatCentered, 1u << 7}, false, UIKey::Menu, {true, true}, {true, false}},
    {"W", {17}, {}, false, UIKey::WorldMap, {true, true}, {true, false}},
    {"R", {19}, {}, false, UIKey::Restart, {true, true}, {true, false}},
    {"T", {20}, {}, false, UIKey::ToTitle, {true, true}, {true, false}},
    {"Escape", {1}, {}, false, UIKey::Escape, {true, true}, {true, false}},
    {"Z without RestartWithOK", {44}, {}, false, UIKey::Restart, {false, false}, {false, false}},
    {"Z with RestartWithOK", {44}, {}, true, UIKey::Restart, {true, true}, {true, false}},
    {"Enter with RestartWithOK", {28}, {}, true, UIKey::Restart, {true, true}, {true, false}},
    {"Space with RestartWithOK", {57}, {}, true, UIKey::Restart, {false, false}, {true, false}},
    {"button 2 with RestartWithOK",
     {},
     {0, 0, hatCentered, 1u << 2},
     true,
     UIKey::Restart,
     {true, true},
     {true, false}},
    {"Escape with RestartWithOK", {1}, {}, true, UIKey::Restart, {false, false}, {false, false}},
    {"Decide is not Cancel", {28, 44}, {}, false, UIKey::Cancel, {false, false}, {false, false}},
    {"beyond the keys",
     {28, 44, 45, 16, 17, 19, 20, 1},
     {},
     true,
     static_cast<UIKey>(11),
     {false, false},
     {false, false}},
    {"before the keys",
     {28, 44, 45, 16, 17, 19, 20, 1},
     {},
     true,
     static_cast<UIKey>(-1),
     {false, false},
     {false, false}},
};

TEST(UIKeyManagerTest, EveryKeyHeldForTwoFrames) {
    vx::test::expectInFreshProcess([] {
        // This runs before the first use of the key manager, so the configuration path and the
        // scripted input are in place by then.
        ScriptedInput& input = tesk::test::startSceneInput();
        UIKeyManager& keys = UIKeyManager::instance();
        for (const UICase& c : uiCases) {
            SCOPED_TRACE(c.what);
            // All rows share one process. Without this, Enter after Attack button 2 would continue
            // a Decide hold and not count as a new press.
            settle(input);
            // Set for every row, so a row that turns it on does not affect the ones after it.
            GameConfig::instance().restartWithOK = c.restartWithOK;
            for (std::uint8_t code : c.keys) {
                input.press(code);
            }
            input.setPad(c.pad);
            // The input stays unchanged between the two frames. For Z, Decide is held in both but
            // pressed in frame 0 only; for Space it is pressed in frame 0 and held in neither.
            for (int frame = 0; frame < 2; ++frame) {
                vx::test::runInputListeners();
                EXPECT_EQ(keys.isHeld(c.key), c.held[frame]) << "frame " << frame;
                EXPECT_EQ(keys.isPressed(c.key), c.pressed[frame]) << "frame " << frame;
            }
        }
    });
}

TEST(UIKeyManagerTest, AnyKeyOrButtonPressedButNotTheStickOrTheHat) {
    vx::test::expectInFreshProcess([] {
        ScriptedInput& input = tesk::test::startSceneInput();
        UIKeyManager& keys = UIKeyManager::instance();
        settle(input);
        EXPECT_FALSE(keys.isAnyPressed());

        input.press(0x3B); // F1, no UI key
        vx::test::runInputListeners();
        EXPECT_TRUE(keys.isAnyPressed());
        // F1 is still down here, but its press belonged to the frame before.
        vx::test::runInputListeners();
        EXPECT_FALSE(keys.isAnyPressed());

        settle(input);
        // Button 20 is the source of no UI key in the table, yet it counts as a press.
        input.setPad({0, 0, hatCentered, 1u << 20});
        vx::test::runInputListeners();
        EXPECT_TRUE(keys.isAnyPressed());

        settle(input);
        input.setPad({-32768, 32767, hatLeft, 0});
        vx::test::runInputListeners();
        // Shows that the pad sample did arrive, so the false answer below is not just a lack of
        // input.
        EXPECT_TRUE(keys.isHeld(UIKey::Left));
        EXPECT_FALSE(keys.isAnyPressed());
    });
}

// Losing the foreground lets go of the keys and centres the pad, so no menu key stays held.
TEST(UIKeyManagerTest, LosingTheForegroundLetsGoOfEveryKey) {
    vx::test::expectInFreshProcess([] {
        ScriptedInput& input = tesk::test::startSceneInput();
        UIKeyManager& keys = UIKeyManager::instance();
        settle(input);
        input.press(28);
        input.setPad({32767, 0, hatCentered, 1u << 7});
        vx::test::runInputListeners();
        // Keyboard, stick and button must each be held first, or the checks after the focus loss
        // would prove nothing.
        ASSERT_TRUE(keys.isHeld(UIKey::Decide));
        ASSERT_TRUE(keys.isHeld(UIKey::Right));
        ASSERT_TRUE(keys.isHeld(UIKey::Menu));

        // Neither the key nor the pad sample is released by the test, so the focus change alone
        // has to clear them.
        input.setFocus(false);
        vx::test::runInputListeners();
        for (int key = 0; key <= 10; ++key) {
            EXPECT_FALSE(keys.isHeld(static_cast<UIKey>(key))) << key;
        }
    });
}

} // namespace
