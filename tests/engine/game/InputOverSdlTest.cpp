// The input managers over the SDL backend: key events pushed while the real main loop runs on the
// offscreen driver, and a virtual SDL joystick read on both pad paths.
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/FrameListener.h"
#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"
#include "engine/game/Panel.h"
#include "engine/game/Window.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using vx::game::Application;
using vx::game::JoystickManager;
using vx::game::KeyboardManager;
using vx::test::expectInFreshProcess;
using Listener = vx::game::FuncFrameListener<std::function<void()>>;

// Keeps the main loop going.
class EmptyPanel : public vx::game::Panel {};

// A failed ASSERT_EQ leaves only this helper, so the caller runs on and the lost key shows up in
// its own expectations. SDL_PushEvent returns 1 for a queued event, 0 for one dropped by a filter
// and a negative value on an error. Only the scancode names the key; the keysym's sym stays zero.
void pushKey(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(InputOverSdlTest, KeyEventsPushedDuringTheMainLoopReachIsPressed) {
    expectInFreshProcess([] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::openGL);
        harness.initialize();
        vx::game::Window::instance().addChild(vx::makeShared<EmptyPanel>());
        KeyboardManager& keyboard = KeyboardManager::instance();
        // The manager is asked for 0x2D while the events carry SDL_SCANCODE_X, a different number,
        // so the mapping between the two is tested as well.
        constexpr std::uint8_t x = 0x2D;
        int pass = 0;
        std::vector<std::pair<bool, bool>> seen; // down, pressed
        // Only the reader advances pass, so the pusher at the start of a frame and the reader
        // later in it see the same number. The key goes down in pass 2 and up in pass 5, each
        // expected to be visible in that very pass.
        Listener pusher([&] {
            if (pass == 2 || pass == 5) {
                pushKey(SDL_SCANCODE_X, pass == 2);
            }
        });
        Listener reader([&] {
            seen.emplace_back(keyboard.isDown(x), keyboard.isPressed(x));
            ++pass;
        });
        Application& application = Application::instance();
        application.frameStartListeners().add(&pusher);
        application.updateListeners().add(&reader);
        harness.run(7);
        // The lists hold pointers to locals of this lambda, so both come out before the listeners
        // are destroyed.
        application.frameStartListeners().remove(&pusher);
        application.updateListeners().remove(&reader);

        // run(7) is expected to give eight readings. The key is pressed only in pass 2, where it
        // went down; in passes 3 and 4 it is merely held.
        const std::vector<std::pair<bool, bool>> expected = {
            {false, false}, {false, false}, {true, true},   {true, false},
            {true, false},  {false, false}, {false, false}, {false, false},
        };
        EXPECT_EQ(seen, expected);
    });
}

TEST(InputOverSdlTest, AVirtualJoystickArrivesOnBothPadPaths) {
    expectInFreshProcess([] {
        vx::test::ScopedOptions options;
        options->forceForeground = true;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 32, 1);
        ASSERT_GE(device, 0) << SDL_GetError();
        if (device != 0 || !SDL_JoystickIsVirtual(0)) {
            GTEST_SKIP() << "a real joystick is the first one";
        }
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // SDL applies values set on a virtual joystick at its next joystick update, so they are
        // set before the listeners run.
        SDL_JoystickSetVirtualAxis(joystick, 0, -16384);
        SDL_JoystickSetVirtualAxis(joystick, 1, 32767);
        SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_RIGHTUP);
        SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
        SDL_JoystickSetVirtualButton(joystick, 31, SDL_PRESSED);

        JoystickManager& pad = JoystickManager::instance();
        vx::test::runInputListeners();
        EXPECT_EQ(pad.x(), -0.5f);
        EXPECT_EQ(pad.y(), 1.0f);
        EXPECT_EQ(pad.pointOfView(), 45.0f);
        EXPECT_TRUE(pad.isPressed(0));
        EXPECT_TRUE(pad.isPressed(31));
        EXPECT_FALSE(pad.isDown(1));

        pad.setNoDirectInput(true);
        SDL_JoystickSetVirtualButton(joystick, 0, SDL_RELEASED);
        SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFT);
        vx::test::runInputListeners();
        // The same axis value now reads differently: -16384 + 32768 = 16384, less the rest
        // position 32767 is -16383.
        EXPECT_EQ(pad.x(), -16383.0f / 32768);
        EXPECT_EQ(pad.y(), 1.0f);
        EXPECT_EQ(pad.pointOfView(), 270.0f);
        EXPECT_FALSE(pad.isDown(0));
        EXPECT_TRUE(pad.isDown(31));
        // Button 31 was already down in the pass before, and changing the path does not make it a
        // new press.
        EXPECT_FALSE(pad.isPressed(31));

        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    });
}

} // namespace
