// The pad manager over the scripted input, each test in a fresh process: the DirectInput and the
// joystick-function paths, their conversions, and a pad that cannot be read.
#include "engine/game/JoystickManager.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using platform::input::PadSample;
using platform::input::ScriptedInput;
using vx::game::JoystickManager;
using vx::test::expectInFreshProcess;
using vx::test::installScriptedInput;
using vx::test::runInputListeners;
using enum platform::input::HatBits;

// A centred hat reads as -1 because 0 already means up. The manager keeps its values between
// passes, so run the input listeners before calling this.
void expectAtRest() {
    const JoystickManager& pad = JoystickManager::instance();
    EXPECT_EQ(pad.x(), 0.0f);
    EXPECT_EQ(pad.y(), 0.0f);
    EXPECT_EQ(pad.pointOfView(), -1.0f);
    for (int button = 0; button < platform::input::padButtonCount; ++button) {
        EXPECT_FALSE(pad.isDown(button)) << button;
    }
}

// One pad state and the readings it must give. The expected values depend on the path, so each
// path has its own table.
struct PadCase {
    PadSample sample;
    float x, y, pointOfView;
};

// Expected values of the DirectInput path (axes over -32768 .. 32768, divided by 32768).
constexpr PadCase directInputCases[] = {
    {{0, 0, hatCentered, 0}, 0.0f, 0.0f, -1.0f},
    {{-32768, 32767, hatUp, 0}, -1.0f, 1.0f, 0.0f},
    {{-16384, -8192, hatUp | hatRight, 0}, -0.5f, -0.25f, 45.0f},
    {{32767, -32768, hatRight, 0}, 1.0f, -1.0f, 90.0f},
    {{-1, 0, hatDown | hatRight, 0}, -1.0f / 32768, 0.0f, 135.0f},
    {{0, 0, hatDown, 0}, 0.0f, 0.0f, 180.0f},
    {{0, 0, hatDown | hatLeft, 0}, 0.0f, 0.0f, 225.0f},
    {{0, 0, hatLeft, 0}, 0.0f, 0.0f, 270.0f},
    {{0, 0, hatUp | hatLeft, 0}, 0.0f, 0.0f, 315.0f},
};

TEST(JoystickManagerTest, DirectInputPadGivesAxesHatAndButtons) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        input.attachPad();
        JoystickManager& pad = JoystickManager::instance();
        // The hat is an angle clockwise from up, with neighbouring bits combining to the diagonal:
        // up and right give 45. For the axes, -8192 / 32768 is -0.25, while 32767 has to reach a
        // full 1.0.
        for (const PadCase& c : directInputCases) {
            SCOPED_TRACE(testing::Message()
                         << "x " << c.sample.x << " y " << c.sample.y << " hat " << int(c.sample.hat));
            input.setPad(c.sample);
            runInputListeners();
            // Exact comparison works here because a division by 32768, a power of two, loses
            // nothing in a float.
            EXPECT_EQ(pad.x(), c.x);
            EXPECT_EQ(pad.y(), c.y);
            EXPECT_EQ(pad.pointOfView(), c.pointOfView);
        }

        // Bit n of the mask is button n, so 0 and 31 test both ends. On this path a held button's
        // byte is 0x80; the joystick functions give 0xFF, so callers should not compare with one
        // fixed value.
        input.setPad({.buttons = 1u | 1u << 7 | 1u << 31});
        runInputListeners();
        for (int button = 0; button < platform::input::padButtonCount; ++button) {
            const bool down = button == 0 || button == 7 || button == 31;
            EXPECT_EQ(pad.isDown(button), down) << button;
            EXPECT_EQ(pad.isPressed(button), down) << button;
            EXPECT_EQ(pad.currentButtons()[static_cast<std::size_t>(button)], down ? 0x80 : 0) << button;
        }
        // The same sample read a second time: button 7 is still down but no longer newly pressed.
        runInputListeners();
        EXPECT_TRUE(pad.isDown(7));
        EXPECT_FALSE(pad.isPressed(7));
        EXPECT_FALSE(pad.isButtonPressed(7));
        // setPad replaces the whole sample, so this releases button 7 in the same step that
        // presses button 3.
        input.setPad({.buttons = 1u << 3});
        runInputListeners();
        EXPECT_FALSE(pad.isDown(7));
        EXPECT_TRUE(pad.isButtonPressed(3));

        // Indices outside the 32 buttons are never down, with every button held.
        input.setPad({.buttons = ~0u});
        runInputListeners();
        // -1 and 32 lie just outside the range, and the two extremes would expose index arithmetic
        // that overflows.
        for (const int button : {-1, 32, INT_MAX, INT_MIN}) {
            EXPECT_FALSE(pad.isDown(button)) << button;
            EXPECT_FALSE(pad.isPressed(button)) << button;
        }
    });
}

TEST(JoystickManagerTest, WithoutAPadNothingIsHeld) {
    expectInFreshProcess([] {
        installScriptedInput();
        for (int pass = 0; pass < 3; ++pass) {
            runInputListeners();
            SCOPED_TRACE(pass);
            expectAtRest();
        }
        // Passes without a pad on the DirectInput path leave the joystick functions usable; only a
        // failed read through those functions ends them.
        EXPECT_TRUE(JoystickManager::instance().joystickApiUsable());
    });
}

// An unplugged pad, or one read while the window is in the background, holds nothing down, so a
// heroine does not keep walking; the pad is read again once it can be.
TEST(JoystickManagerTest, APadThatCannotBeReadIsAtRest) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        input.attachPad();
        JoystickManager& pad = JoystickManager::instance();
        // The sample is set once and outlives both interruptions below, so the later readings come
        // from the pad being read again, not from new input.
        const PadSample held{-32768, 0, hatLeft, 1u << 2};
        input.setPad(held);
        runInputListeners();
        ASSERT_TRUE(pad.isDown(2));
        ASSERT_EQ(pad.x(), -1.0f);

        input.detachPad();
        runInputListeners();
        expectAtRest();
        input.attachPad();
        runInputListeners();
        // The pass at rest cleared the buttons, so one held throughout counts as newly pressed
        // when the pad returns.
        EXPECT_TRUE(pad.isPressed(2));
        EXPECT_EQ(pad.pointOfView(), 270.0f);

        // The pad stays attached here; losing the focus alone must bring it to rest on this path.
        input.setFocus(false);
        runInputListeners();
        expectAtRest();
        input.setFocus(true);
        runInputListeners();
        EXPECT_TRUE(pad.isPressed(2));
        EXPECT_EQ(pad.x(), -1.0f);
    });
}

TEST(JoystickManagerTest, JoystickFunctionsGiveAxesHatAndButtonsInTheBackgroundToo) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        input.attachPad();
        input.setFocus(false);
        JoystickManager& pad = JoystickManager::instance();
        pad.setNoDirectInput(true);
        // Positions are axis + 32768; the rest position 32767 is 0, one below it is full left.
        const PadCase cases[] = {
            {{-1, -1, hatCentered, 0}, 0.0f, 0.0f, -1.0f},
            {{-32768, 32767, hatRight, 0}, -32767.0f / 32768, 1.0f, 90.0f},
            {{0, 16383, hatUp | hatLeft, 0}, 1.0f / 32768, 0.5f, 315.0f},
        };
        // Traced for the last case: x 0 becomes 32768, one above rest, so 1 / 32768; y 16383
        // becomes 49151, which is 16384 above rest, so 0.5. The far left, position 0, stops one
        // step short of -1.
        for (const PadCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "x " << c.sample.x << " y " << c.sample.y);
            input.setPad(c.sample);
            runInputListeners();
            EXPECT_EQ(pad.x(), c.x);
            EXPECT_EQ(pad.y(), c.y);
            EXPECT_EQ(pad.pointOfView(), c.pointOfView);
        }
        input.setPad({.buttons = 1u << 5 | 1u << 31});
        runInputListeners();
        EXPECT_EQ(pad.currentButtons()[5], 0xFF);
        EXPECT_TRUE(pad.isPressed(5));
        EXPECT_TRUE(pad.isPressed(31));
        EXPECT_FALSE(pad.isDown(6));
        // Reading without the focus is no failure for the joystick functions, so they stay usable.
        EXPECT_TRUE(pad.joystickApiUsable());
    });
}

TEST(JoystickManagerTest, TheFirstJoystickFunctionFailureEndsTheirReadsForGood) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        input.attachPad();
        JoystickManager& pad = JoystickManager::instance();
        pad.setNoDirectInput(true);
        input.setPad({-32768, 0, hatDown, 1u << 1});
        runInputListeners();
        // Proves that this path was delivering input, so the rest seen later comes from the
        // failure.
        ASSERT_TRUE(pad.isDown(1));

        input.detachPad();
        runInputListeners();
        EXPECT_FALSE(pad.joystickApiUsable());
        expectAtRest();

        input.attachPad();
        // The pad is back with button 1 still held, yet two more passes read nothing. The
        // DirectInput path, by contrast, picks up a pad that returns.
        runInputListeners(2);
        expectAtRest();
    });
}

// No successful read is needed first: a single pass with no pad attached already marks the
// functions unusable.
TEST(JoystickManagerTest, WithoutAPadTheJoystickFunctionsFailAtOnce) {
    expectInFreshProcess([] {
        installScriptedInput();
        JoystickManager& pad = JoystickManager::instance();
        pad.setNoDirectInput(true);
        runInputListeners();
        EXPECT_FALSE(pad.joystickApiUsable());
        expectAtRest();
    });
}

TEST(JoystickManagerTest, DirectInputSwitchedOnAfterTheFirstPassMakesItsDevice) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        input.attachPad();
        input.setPad({-16384, 0, hatUp, 0});
        JoystickManager& pad = JoystickManager::instance();
        pad.setNoDirectInput(true);
        runInputListeners();
        // -16384 + 32768 = 16384, and less 32767 that is -16383, just short of the half that
        // DirectInput reports.
        EXPECT_EQ(pad.x(), (16384.0f - 32767) / 32768);

        pad.setNoDirectInput(false);
        // The sample has not changed since the first pass, so the move from -16383 / 32768 to
        // exactly -0.5 shows that the other path did the reading.
        runInputListeners();
        EXPECT_EQ(pad.x(), -0.5f);
        EXPECT_EQ(pad.pointOfView(), 0.0f);
    });
}

} // namespace
