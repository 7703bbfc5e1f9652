/*
 * Drives a scripted input backend with key presses, focus changes and pad samples, and reads the
 * result back through two paths for each device. The device-state reads need a prior acquire and
 * the foreground, and losing the focus ends the acquisition. The Win32-style key state and
 * joystick record need neither. The read helpers fill their output with junk first, so a value the
 * backend fails to write shows up in the checks. The last test covers installing a backend for the
 * whole process.
 */
#include "platform/input/Input.h"
#include "platform/input/test/ScriptedInput.h"
#include "platform/sys/Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using namespace platform::input;

// Keypad Enter is the main Return code with the top bit set: 0x1C | 0x80 = 0x9C. The device state
// can therefore tell the two keys apart, while the Win32 key state has one code for both.
constexpr std::uint8_t dikRShift = 0x36, dikLShift = 0x2A, dikReturn = 0x1C, dikPadEnter = 0x9C,
                       dikPad2 = 0x50;
constexpr std::uint8_t dikLAlt = 0x38;
constexpr std::uint8_t vkReturnValue = 0x0D, vkNumpad2 = 0x62, vkLShiftValue = 0xA0, vkRShiftValue = 0xA1;

// Saves all platform options and switches the forced foreground off, so that setFocus() decides
// what the reads may see. The destructor restores the options even when an assertion ends the test
// early.
class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() : saved_(platform::options()) { platform::options().forceForeground = false; }
    ~ScriptedInputTest() override { platform::options() = saved_; }

    // The 0xFF fill makes an untouched byte differ from both expected values, 0 and keyDown. The
    // array is returned for failed reads as well, since those must clear it.
    KeyBytes readDevice(bool expectSuccess = true) {
        KeyBytes dik;
        dik.fill(0xFF);
        EXPECT_EQ(input_.getKeyboardDeviceState(dik), expectSuccess);
        return dik;
    }
    KeyBytes readWin32() {
        KeyBytes vk;
        vk.fill(0xFF);
        EXPECT_TRUE(input_.getKeyboardState(vk));
        return vk;
    }

    JoyState readPad(bool expectSuccess) {
        JoyState state;
        std::memset(&state, 0xAB, sizeof state);
        EXPECT_EQ(input_.getPadDeviceState(state), expectSuccess);
        return state;
    }
    // Checks on success and failure alike that the call leaves the record with its proper size and
    // the requested flags. Only xPos and buttons are filled with junk beforehand.
    JoyInfoEx readJoy(bool expectSuccess) {
        JoyInfoEx info;
        info.flags = joyReturnAll;
        info.xPos = info.buttons = 0xABAB;
        EXPECT_EQ(input_.joyGetPosEx(info), expectSuccess);
        EXPECT_EQ(info.size, sizeof(JoyInfoEx));
        EXPECT_EQ(info.flags, joyReturnAll);
        return info;
    }
    // Sets the engine's axis range, whose upper end is 32768 and not 32767, so a stick pushed
    // fully right or down reads 32768 and one at rest reads 0.
    void createEnginePad() {
        ASSERT_TRUE(input_.createPad());
        ASSERT_TRUE(input_.setPadAxisRange(PadAxis::x, -32768, 32768));
        ASSERT_TRUE(input_.setPadAxisRange(PadAxis::y, -32768, 32768));
        ASSERT_TRUE(input_.acquirePad());
    }
    // Axes in the middle of their range (0 in the engine's), hat centred, no button.
    static void expectRest(const JoyState& state, std::int32_t middle = 0) {
        EXPECT_EQ(state.x, middle);
        EXPECT_EQ(state.y, middle);
        EXPECT_EQ(state.pov[0], povCentered);
        for (std::uint8_t b : state.buttons) {
            EXPECT_EQ(b, 0);
        }
    }

    platform::Options saved_;
    ScriptedInput input_;
};

TEST_F(ScriptedInputTest, KeyboardShapes) {
    ASSERT_TRUE(input_.acquireKeyboard());
    input_.press(dikRShift);
    input_.press(dikPadEnter);
    input_.press(dikPad2);
    input_.press(dikLAlt);
    KeyBytes dik = readDevice();
    // Goes through all 256 codes, so a press that also sets some other key's byte is caught.
    for (int code = 0; code < 256; ++code) {
        bool down = code == dikRShift || code == dikPadEnter || code == dikPad2 || code == dikLAlt;
        EXPECT_EQ(dik[code], down ? keyDown : 0) << code;
    }
    // Right Shift is its own key on both paths (the engine merges it into left Shift); keypad Enter
    // is Return in the Win32 key state; Alt has no virtual key there.
    KeyBytes vk = readWin32();
    for (int code = 0; code < 256; ++code) {
        bool down = code == vkRShiftValue || code == vkReturnValue || code == vkNumpad2;
        EXPECT_EQ(vk[code], down ? keyDown : 0) << code;
    }
    EXPECT_EQ(vk[vkLShiftValue], 0);
    EXPECT_EQ(dik[dikLShift], 0);
    EXPECT_EQ(dik[dikReturn], 0);
}

TEST_F(ScriptedInputTest, KeyboardFollowsTheForeground) {
    readDevice(false); // not acquired yet
    ASSERT_TRUE(input_.acquireKeyboard());
    input_.press(dikReturn);
    EXPECT_EQ(readDevice()[dikReturn], keyDown);

    // Losing the focus: the read fails with every byte cleared, and the key is let go.
    input_.setFocus(false);
    KeyBytes dik = readDevice(false);
    for (std::uint8_t b : dik) {
        ASSERT_EQ(b, 0);
    }
    EXPECT_FALSE(input_.acquireKeyboard());
    // This path reads without the focus, so a 0 here shows that losing the focus released the key
    // and did not merely hide it.
    EXPECT_EQ(readWin32()[vkReturnValue], 0);
    // The Win32 key state still reads in the background.
    input_.press(dikReturn);
    EXPECT_EQ(readWin32()[vkReturnValue], keyDown);

    // Back in front the acquisition is gone until acquired again.
    input_.setFocus(true);
    readDevice(false);
    ASSERT_TRUE(input_.acquireKeyboard());
    // There was no new press since the one made in the background, so the key counts as held
    // across the return of the focus and the new acquire.
    EXPECT_EQ(readDevice()[dikReturn], keyDown);

    // A forced foreground reads without the focus.
    platform::options().forceForeground = true;
    input_.setFocus(false);
    input_.press(dikReturn);
    EXPECT_TRUE(input_.inForeground());
    // No acquireKeyboard() call follows the loss of focus: with the foreground forced, the earlier
    // acquisition stays valid.
    EXPECT_EQ(readDevice()[dikReturn], keyDown);
}

// One stick sample and the value it must scale to within min..max.
struct AxisCase {
    std::int32_t min, max;
    std::int16_t value;
    std::int32_t expected;
};

// Rest must give the middle of the range rounded down, and both ends must be reached exactly. One
// linear map over all 65535 steps would not do: for 0..65535 it turns a sample of 0 into 32768 *
// 65535 / 65535 = 32768, where 32767 is expected. The sample has 32768 steps below zero but only
// 32767 above.
TEST_F(ScriptedInputTest, AxesScaleToTheSetRange) {
    const AxisCase cases[] = {
        // The engine's range: rest is 0, both ends are reached.
        {-32768, 32768, 0, 0},
        {-32768, 32768, -32768, -32768},
        {-32768, 32768, 32767, 32768},
        {-32768, 32768, -16384, -16384},
        {-32768, 32768, 1, 1},
        // DirectInput's default range.
        {0, 65535, -32768, 0},
        {0, 65535, 0, 32767},
        {0, 65535, 32767, 65535},
        {0, 1000, 0, 500},
        {0, 1000, -32768, 0},
        {0, 1000, 32767, 1000},
        {-100, 100, -16384, -50},
    };
    input_.attachPad();
    ASSERT_TRUE(input_.createPad());
    ASSERT_TRUE(input_.acquirePad());
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " " << c.value);
        // The range is changed while the pad is acquired and has to apply to the very next read.
        ASSERT_TRUE(input_.setPadAxisRange(PadAxis::x, c.min, c.max));
        ASSERT_TRUE(input_.setPadAxisRange(PadAxis::y, c.min, c.max));
        input_.setPad({.x = c.value, .y = c.value});
        JoyState state = readPad(true);
        EXPECT_EQ(state.x, c.expected);
        EXPECT_EQ(state.y, c.expected);
    }
    // A range with equal ends is refused.
    EXPECT_FALSE(input_.setPadAxisRange(PadAxis::x, 5, 5));
    // Each axis has its own range.
    ASSERT_TRUE(input_.setPadAxisRange(PadAxis::x, -100, 100));
    ASSERT_TRUE(input_.setPadAxisRange(PadAxis::y, 0, 65535));
    input_.setPad({});
    JoyState state = readPad(true);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 32767);
}

TEST_F(ScriptedInputTest, JoystickRecordFormula) {
    // There is no createPad() or acquirePad() here, because the joystick record reads without
    // them.
    input_.attachPad();
    const std::uint32_t buttons = 1u << 0 | 1u << 7 | 1u << 31;
    input_.setPad({.x = -32768, .y = 32767, .hat = hatRight, .buttons = buttons});
    JoyInfoEx info = readJoy(true);
    // Each axis is the sample plus 32768: -32768 gives 0, 32767 gives 65535 and 0 gives 32768. The
    // rest value is thus one more than the 32767 of the device path's default range.
    EXPECT_EQ(info.xPos, 0u);
    EXPECT_EQ(info.yPos, 65535u);
    EXPECT_EQ(info.buttons, buttons);
    // This is how many buttons are held (0, 7 and 31), not the index of one of them.
    EXPECT_EQ(info.buttonNumber, 3u);
    // The hat is given in hundredths of a degree clockwise from up, so right is 90 * 100.
    EXPECT_EQ(info.pov, 9000u);
    EXPECT_EQ(info.zPos, 0u);
    input_.setPad({});
    info = readJoy(true);
    EXPECT_EQ(info.xPos, 32768u);
    EXPECT_EQ(info.yPos, 32768u);
    EXPECT_EQ(info.pov, joyPovCentered);
}

TEST_F(ScriptedInputTest, ButtonsAsBytes) {
    input_.attachPad();
    createEnginePad();
    // Bit i of the sample becomes byte i of the state. Bit 31 is included because it is the sign
    // bit of a 32-bit integer and easily lost in a signed shift.
    input_.setPad({.buttons = 1u << 2 | 1u << 31});
    JoyState state = readPad(true);
    for (int i = 0; i < padButtonCount; ++i) {
        EXPECT_EQ(state.buttons[i], i == 2 || i == 31 ? keyDown : 0) << i;
    }
}

TEST_F(ScriptedInputTest, FailedPadReadsGiveTheRestState) {
    // Every field is away from its rest value, so anything that leaks through a failed read is
    // noticed.
    const PadSample held{.x = 32767, .y = -32768, .hat = hatUp, .buttons = 0xFFFFFFFF};

    // No pad when first asked: none later either.
    EXPECT_FALSE(input_.createPad());
    EXPECT_FALSE(input_.setPadAxisRange(PadAxis::x, -32768, 32768));
    EXPECT_FALSE(input_.acquirePad());
    // The pad is attached only after the first createPad() failed. Both read paths must keep
    // failing from then on.
    input_.attachPad();
    input_.setPad(held);
    // No range could be set without a pad, so rest is the middle of the default 0..65535, which is
    // 32767.
    expectRest(readPad(false), 32767);
    JoyInfoEx info = readJoy(false);
    EXPECT_EQ(info.xPos, 32768u);
    EXPECT_EQ(info.buttons, 0u);
    EXPECT_EQ(info.pov, joyPovCentered);
}

TEST_F(ScriptedInputTest, PadInTheBackgroundAndUnplugged) {
    const PadSample held{.x = 32767, .y = -32768, .hat = hatUp, .buttons = 0xFFFFFFFF};
    input_.attachPad();
    createEnginePad();
    input_.setPad(held);
    EXPECT_EQ(readPad(true).x, 32768);

    // Background: DirectInput fails with nothing held, the joystick record still reads.
    input_.setFocus(false);
    // The range set earlier still applies to a failed read, so the middle is 0 here.
    expectRest(readPad(false));
    EXPECT_FALSE(input_.acquirePad());
    EXPECT_EQ(readJoy(true).xPos, 65535u);
    input_.setFocus(true);
    // Getting the focus back is not enough; the pad must be acquired again first.
    readPad(false);
    ASSERT_TRUE(input_.acquirePad());
    EXPECT_EQ(readPad(true).buttons[0], keyDown);

    // Unplugged: both fail with nothing held.
    input_.detachPad();
    expectRest(readPad(false));
    EXPECT_EQ(readJoy(false).buttons, 0u);
}

TEST(InputBackend, InstalledBackendIsUsed) {
    auto scripted = std::make_unique<ScriptedInput>();
    // The address is taken before the move, which leaves the unique_ptr empty.
    ScriptedInput* raw = scripted.get();
    installInput(std::move(scripted));
    EXPECT_EQ(&input(), raw);
    installInput(nullptr);
}

} // namespace
