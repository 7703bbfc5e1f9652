/*
 * Feeds SdlInput made-up key, focus and joystick input and checks what its two keyboard reads and
 * two pad reads report. Key and focus events are pushed straight into SDL's event queue, while the
 * pad tests move a virtual joystick that the backend opens like a plugged-in one. The two reads of
 * a device remember presses separately, so a test often makes the same check on both paths, and
 * the order of those reads is part of the check. The event queue and platform::options() belong to
 * the whole process, so the fixture empties the one and restores the other after each test.
 */
#include "platform/input/sdl/SdlInput.h"
#include "platform/sys/Options.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace platform::input;

class SdlInputTest : public ::testing::Test {
protected:
    // Members are initialised before the body runs, so saved_ holds the options as they were
    // before forceForeground is changed. With that option on, the key and pad tests need no focus
    // event first.
    SdlInputTest() : saved_(platform::options()) { platform::options().forceForeground = true; }
    ~SdlInputTest() override {
        // The queue outlives the fixture, so events left unread here could otherwise turn up in
        // the next test's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        platform::options() = saved_;
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on failure, so only 1 will do. A failed ASSERT returns from this helper alone; the
    // calling test runs on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the scancode is filled in and the keycode stays zero, so these tests pin down the
    // translation from scancodes.
    static void key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        push(event);
    }
    static void focus(bool gained) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        push(event);
    }
    // Acquiring before each read lets the helper work again after the focus has come back. The
    // result of the acquire is ignored, but the read after it has to succeed.
    static std::uint8_t dik(Input& input, std::uint8_t code) {
        KeyBytes bytes;
        input.acquireKeyboard();
        EXPECT_TRUE(input.getKeyboardDeviceState(bytes));
        return bytes[code];
    }
    // This path needs no acquire, and its read has to succeed even while the focus is lost, as the
    // focus test relies on.
    static std::uint8_t vk(Input& input, std::uint8_t code) {
        KeyBytes bytes;
        EXPECT_TRUE(input.getKeyboardState(bytes));
        return bytes[code];
    }
    // Shorthands for the fixture's own input; the static forms serve tests that build a separate
    // one.
    std::uint8_t dik(std::uint8_t code) { return dik(input_, code); }
    std::uint8_t vk(std::uint8_t code) { return vk(input_, code); }

    platform::Options saved_;
    SdlInput input_;
};

TEST_F(SdlInputTest, PushedKeyEventsReachBothShapes) {
    key(SDL_SCANCODE_X, true);
    // The device path is indexed by scan code and the system path by virtual-key code, so 0x2D and
    // 'X' stand for the same key.
    EXPECT_EQ(dik(0x2D), keyDown);
    EXPECT_EQ(vk('X'), keyDown);
    key(SDL_SCANCODE_X, false);
    EXPECT_EQ(dik(0x2D), 0);
    EXPECT_EQ(vk('X'), 0);
}

// Key events pushed before each read (true: down), and what each read of the key gives.
struct ReadStep {
    // An empty list means a second read with nothing new in between, which shows whether the read
    // before it used up the press.
    std::vector<bool> events;
    std::uint8_t reads;
};

// A read gives keyDown if the key is down now or went down since that path's last read, and then
// forgets the press. After {true, false} the first read gives keyDown and the next 0; after {true,
// false, true} both give keyDown, because the key is still held.
TEST_F(SdlInputTest, PressesBetweenReadsAreLatchedForOneRead) {
    const std::vector<ReadStep> cases[] = {
        {{{true, false}, keyDown}, {{}, 0}},                            // a tap reads once
        {{{true, false, true}, keyDown}, {{}, keyDown}},                // tapped, then held
        {{{true}, keyDown}, {{}, keyDown}, {{false}, 0}},               // held across reads
        {{{true}, keyDown}, {{false, true, false}, keyDown}, {{}, 0}},  // let go and tapped again
        {{{false}, 0}, {{true, false, true, false}, keyDown}, {{}, 0}}, // two taps read as one
    };
    for (bool devicePath : {true, false}) {
        for (const std::vector<ReadStep>& steps : cases) {
            // A new input for each case starts with no held keys and no remembered presses, so one
            // case can't affect the next.
            SdlInput input;
            // Presses are kept for a path from its first read on.
            EXPECT_EQ(devicePath ? dik(input, 0x2D) : vk(input, 'X'), 0);
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // The case number is worked out from the address of steps, so the loop must bind
                // it by reference; a copy would not lie inside cases.
                SCOPED_TRACE(testing::Message() << (devicePath ? "device" : "system") << " case "
                                                << (&steps - cases) << " read " << i);
                for (bool down : steps[i].events) {
                    key(SDL_SCANCODE_X, down);
                }
                EXPECT_EQ(devicePath ? dik(input, 0x2D) : vk(input, 'X'), steps[i].reads);
            }
        }
    }
}

TEST_F(SdlInputTest, EachReadPathSeesATapOnce) {
    // These first reads start the remembering of presses on both paths; without them the tap
    // below, over before the next read, would go unseen.
    EXPECT_EQ(dik(0x2C), 0);
    EXPECT_EQ(vk('Z'), 0);
    key(SDL_SCANCODE_Z, true);
    key(SDL_SCANCODE_Z, false);
    EXPECT_EQ(dik(0x2C), keyDown);
    // The device read just above used up its own record of the tap, which must leave this path's
    // record in place.
    EXPECT_EQ(vk('Z'), keyDown);
    EXPECT_EQ(dik(0x2C), 0);
    EXPECT_EQ(vk('Z'), 0);
}

TEST_F(SdlInputTest, KeysSharingACodeAreHeldUntilBothAreUp) {
    // Read only to start the remembering of presses on each path; the value at index 0 is ignored.
    dik(0);
    vk(0);
    key(SDL_SCANCODE_BACKSLASH, true);
    key(SDL_SCANCODE_NONUSHASH, true);
    key(SDL_SCANCODE_BACKSLASH, false);
    EXPECT_EQ(dik(0x1B), keyDown);
    key(SDL_SCANCODE_NONUSHASH, false);
    EXPECT_EQ(dik(0x1B), 0);

    // The device path tells the two Enter keys apart, 0x1C for the main one and 0x9C for the
    // keypad, while the system path has 0x0D for both. Releasing the main key must therefore not
    // lift 0x0D while the keypad key is held.
    key(SDL_SCANCODE_KP_ENTER, true);
    key(SDL_SCANCODE_RETURN, true);
    key(SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(dik(0x1C), keyDown); // tapped since the last read
    EXPECT_EQ(vk(0x0D), keyDown);
    EXPECT_EQ(dik(0x1C), 0);
    EXPECT_EQ(dik(0x9C), keyDown);
    key(SDL_SCANCODE_KP_ENTER, false);
    // The read of 0x0D above used up the remembered presses, so letting go of the last key held
    // shows at once.
    EXPECT_EQ(vk(0x0D), 0);
}

TEST_F(SdlInputTest, FocusEventsDecideTheForeground) {
    // The fixture's override is switched off so that the pushed focus events decide the outcome.
    platform::options().forceForeground = false;
    KeyBytes bytes;
    focus(false);
    EXPECT_FALSE(input_.acquireKeyboard());
    EXPECT_FALSE(input_.getKeyboardDeviceState(bytes));

    focus(true);
    EXPECT_TRUE(input_.inForeground());
    key(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(dik(0x39), keyDown);

    // Losing the focus lets go of every key, on both paths.
    focus(false);
    EXPECT_FALSE(input_.getKeyboardDeviceState(bytes));
    // Even a refused read has to leave the key up in the caller's bytes, since a caller may look
    // at them without checking the result.
    EXPECT_EQ(bytes[0x39], 0);
    EXPECT_EQ(vk(0x20), 0);
    focus(true);
    // No key-up event was pushed for Space, so this 0 comes from the focus loss alone and
    // regaining the focus must not bring the key back.
    EXPECT_EQ(dik(0x39), 0);

    // A tap not yet read when the focus goes is let go as well.
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_SPACE, false);
    focus(false);
    focus(true);
    EXPECT_EQ(dik(0x39), 0);
    EXPECT_EQ(vk(0x20), 0);
}

// A virtual joystick with the pad's shape, opened by the backend as the first joystick, while a
// window without the keyboard focus exists (as under the offscreen driver, where SDL would drop
// joystick input unless told to take it in the background).
class VirtualPadTest : public SdlInputTest {
protected:
    // The order matters: SDL picks the video driver when video starts, so the hint comes first,
    // and the window has to exist before joystick input is read. An ASSERT or skip ends SetUp
    // early, and TearDown copes with whatever was reached.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("pad", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // With a focused window SDL would deliver joystick input anyway, and the tests would no
        // longer show that background input is taken.
        ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // Two axes, padButtonCount buttons and one hat. The result is a device index, or negative
        // on failure.
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, padButtonCount, 1);
        ASSERT_GE(device_, 0) << SDL_GetError();
        if (device_ != 0 || !SDL_JoystickIsVirtual(0)) {
            GTEST_SKIP() << "a real joystick is the first one";
        }
        // SDL hands out the same joystick object for repeated opens of one device, so values set
        // through this handle are what the backend's pad sees.
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        ASSERT_TRUE(input_.createPad());
        // The upper end is 32768, one more than a raw axis can give, so a full push has to be
        // scaled to reach it.
        ASSERT_TRUE(input_.setPadAxisRange(PadAxis::x, -32768, 32768));
        ASSERT_TRUE(input_.setPadAxisRange(PadAxis::y, -32768, 32768));
        ASSERT_TRUE(input_.acquirePad());
    }
    void TearDown() override {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
        }
        // The unplug test detaches the device itself and sets device_ to -1, so it is not detached
        // twice.
        if (device_ >= 0) {
            SDL_JoystickDetachVirtual(device_);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The state is returned even when the read is expected to fail, so a test can check what a
    // failed read leaves in it.
    JoyState read(bool expectSuccess = true) {
        JoyState state;
        EXPECT_EQ(input_.getPadDeviceState(state), expectSuccess);
        return state;
    }
    JoyInfoEx readJoy(bool expectSuccess = true) {
        JoyInfoEx info;
        // The flags go in before the call because they tell it which fields are wanted.
        info.flags = joyReturnAll;
        EXPECT_EQ(input_.joyGetPosEx(info), expectSuccess);
        return info;
    }

    SDL_Window* window_ = nullptr;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// Here pov counts hundredths of a degree clockwise from up, so right is 9000 and left is 27000.
struct HatCase {
    std::uint8_t hat;
    std::uint32_t pov;
};

TEST_F(VirtualPadTest, HatPositionsArePointsOfView) {
    const HatCase cases[] = {
        {SDL_HAT_CENTERED, povCentered},
        {SDL_HAT_UP, 0},
        {SDL_HAT_RIGHTUP, 4500},
        {SDL_HAT_RIGHT, 9000},
        {SDL_HAT_RIGHTDOWN, 13500},
        {SDL_HAT_DOWN, 18000},
        {SDL_HAT_LEFTDOWN, 22500},
        {SDL_HAT_LEFT, 27000},
        {SDL_HAT_LEFTUP, 31500},
        {SDL_HAT_UP | SDL_HAT_DOWN, povCentered}, // impossible on a device: counts as centred
    };
    for (const HatCase& c : cases) {
        SCOPED_TRACE(int(c.hat));
        ASSERT_EQ(SDL_JoystickSetVirtualHat(joystick_, 0, c.hat), 0);
        JoyState state = read();
        EXPECT_EQ(state.pov[0], c.pov);
        // The virtual pad has a single hat, so the second point of view stays centred throughout.
        EXPECT_EQ(state.pov[1], povCentered);
        // The position record has its own value for a centred hat, so that case is translated
        // before comparing; the angles are the same in both shapes.
        EXPECT_EQ(readJoy().pov, c.pov == povCentered ? joyPovCentered : c.pov);
    }
}

struct AxisCase {
    std::int16_t value;
    std::int32_t state;   // in the engine's range
    std::uint32_t record; // joystick position record
};

// The record is the raw value plus 32768: -1 gives 32767 and 12000 gives 44768. The engine's range
// keeps the raw value in these cases except at the top, where 32767 is stretched to 32768.
TEST_F(VirtualPadTest, AxesInBothShapes) {
    const AxisCase cases[] = {
        {0, 0, 32768}, {-32768, -32768, 0}, {32767, 32768, 65535}, {-1, -1, 32767}, {12000, 12000, 44768},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, 0, c.value), 0);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, 1, c.value), 0);
        JoyState state = read();
        EXPECT_EQ(state.x, c.state);
        EXPECT_EQ(state.y, c.state);
        JoyInfoEx info = readJoy();
        EXPECT_EQ(info.xPos, c.record);
        EXPECT_EQ(info.yPos, c.record);
    }
    // Axis 0 is x, axis 1 is y.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, 0, -1000), 0);
    // The loop gave both axes equal values, which would hide a swap; different values show it.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, 1, -2000), 0);
    JoyState state = read();
    EXPECT_EQ(state.x, -1000);
    EXPECT_EQ(state.y, -2000);
}

TEST_F(VirtualPadTest, ThirtyTwoButtons) {
    for (int i : {0, 7, 31}) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, i, SDL_PRESSED), 0);
    }
    JoyState state = read();
    for (int i = 0; i < padButtonCount; ++i) {
        EXPECT_EQ(state.buttons[i], i == 0 || i == 7 || i == 31 ? keyDown : 0) << i;
    }
    JoyInfoEx info = readJoy();
    // Button i is bit i, so buttons 0, 7 and 31 give 0x80000081. The constants are unsigned
    // because the last one uses the top bit.
    EXPECT_EQ(info.buttons, 1u | 1u << 7 | 1u << 31);
    // This field is expected to hold how many buttons are down, not the index of one.
    EXPECT_EQ(info.buttonNumber, 3u);
}

TEST_F(VirtualPadTest, ButtonTappedBetweenReadsReadsOnceOnEachPath) {
    // A path that has not been read keeps no presses: the first read of the other path, taken up
    // later, shows only what is down.
    read();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, 4, SDL_PRESSED), 0);
    // Setting a virtual button only stores its value; the pump turns the change into an event.
    // Without a pump between press and release the two would cancel out and no tap would be seen.
    SDL_PumpEvents();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, 4, SDL_RELEASED), 0);
    SDL_PumpEvents();
    EXPECT_EQ(readJoy().buttons, 0u);
    EXPECT_EQ(read().buttons[4], keyDown);

    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, 5, SDL_PRESSED), 0);
    SDL_PumpEvents(); // as the main loop's message pass does
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, 5, SDL_RELEASED), 0);
    SDL_PumpEvents();
    EXPECT_EQ(read().buttons[5], keyDown);
    EXPECT_EQ(readJoy().buttons, 1u << 5);
    EXPECT_EQ(read().buttons[5], 0);
    EXPECT_EQ(readJoy().buttons, 0u);

    // A press of another joystick is not the pad's.
    SDL_Event other{};
    other.type = SDL_JOYBUTTONDOWN;
    // Another instance id makes this a different joystick to SDL, although the event is otherwise
    // a valid press.
    other.jbutton.which = SDL_JoystickInstanceID(joystick_) + 1;
    other.jbutton.button = 6;
    other.jbutton.state = SDL_PRESSED;
    push(other);
    EXPECT_EQ(read().buttons[6], 0);
}

TEST_F(VirtualPadTest, UnpluggedPadHoldsNothing) {
    // The button, axis and hat are all moved away from rest first, so the neutral values after the
    // unplugging can't be leftovers of an idle pad.
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, 3, SDL_PRESSED), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, 0, 32767), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualHat(joystick_, 0, SDL_HAT_UP), 0);
    EXPECT_EQ(read().buttons[3], keyDown);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0);
    // Tells TearDown that the device is already gone.
    device_ = -1;
    JoyState state = read(false);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.pov[0], povCentered);
    EXPECT_EQ(state.buttons[3], 0);
    JoyInfoEx info = readJoy(false);
    EXPECT_EQ(info.buttons, 0u);
    // The middle of the record's 0 to 65535 span, just as x = 0 is the middle of the range set in
    // SetUp.
    EXPECT_EQ(info.xPos, 32768u);
}

} // namespace
