// The Window: the display-mode choice and the present parameters as pure functions, then create,
// close events and the windowed/full-screen switch on the recording backend and on OpenGL.
#include "engine/game/Window.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/FPSController.h"
#include "engine/game/GraphicManager.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::game::Window;
using vx::test::GraphicsBackend;
using vx::test::MainLoopHarness;

// Builds display modes for the tests below, which check how the window picks a mode, derives its
// present parameters and reacts to creation, closing and switching. The first two tests call
// static functions of Window over tables of cases and need no window. The others run inside
// expectInFreshProcess, because they go through process-wide objects such as Window::instance().
// There the desktop mode and mode list are set on the harness before initialize, and the results
// are read from the window, the recorded system window and the device.
DisplayMode mode(std::uint32_t width, std::uint32_t height, std::uint32_t rate) {
    return DisplayMode{width, height, rate, D3DFMT_X8R8G8B8};
}

// Gives a mode as one string, so a failed comparison prints the whole choice, as in "1024x768@60".
// The pixel format is left out, and an empty optional becomes "none".
std::string text(const std::optional<DisplayMode>& chosen) {
    if (!chosen) {
        return "none";
    }
    return std::to_string(chosen->width) + "x" + std::to_string(chosen->height) + "@" +
           std::to_string(chosen->refreshRate);
}

// One row of the mode-choice table. The expected result is written in the form text() produces, so
// "none" stands for no choice at all.
struct DisplayModeCase {
    const char* name;
    std::vector<DisplayMode> modes; // in the system's order
    const char* chosen;
};

// The rows go from the strongest preference to the weakest: the exact size at 60 Hz, larger 4:3
// modes, larger modes of other shapes, then smaller modes. Rules A and B settle equal candidates
// by rate and depend on list order. Under A, 50, 75, 70 ends at 70, because 75 replaces 50 and 70
// is nearer to 60. Under B, 50 is kept against 75, and 85, 70, 60 ends at 70, so a 60 Hz entry
// listed after 70 does not replace it.
TEST(DisplayModeTest, ChoosesTheModeForAnEightHundredBySixHundredBackBuffer) {
    const DisplayModeCase cases[] = {
        {"exact mode wins over earlier larger 4:3 ones",
         {mode(1600, 1200, 60), mode(1024, 768, 60), mode(800, 600, 60), mode(640, 480, 60)},
         "800x600@60"},
        {"exact size at another rate is only a candidate",
         {mode(800, 600, 75), mode(1024, 768, 60)},
         "1024x768@60"},
        {"narrowest 4:3 at 60 Hz wins over other rates and aspects",
         {mode(1280, 720, 60), mode(1600, 1200, 60), mode(1024, 768, 75), mode(1024, 768, 60),
          mode(800, 600, 75)},
         "1024x768@60"},
        {"4:3 at another rate wins over a wide mode at 60 Hz",
         {mode(1280, 720, 60), mode(1024, 768, 75)},
         "1024x768@75"},
        {"rule A moves towards 60 from above",
         {mode(1024, 768, 50), mode(1024, 768, 75), mode(1024, 768, 70)},
         "1024x768@70"},
        {"rule A: a narrower mode replaces, then a rate above 60 replaces one below",
         {mode(1024, 768, 72), mode(800, 600, 50), mode(800, 600, 85)},
         "800x600@85"},
        {"wide modes: the smallest height above 600 at 60 Hz",
         {mode(1920, 1080, 60), mode(1280, 720, 75), mode(1280, 720, 60), mode(1366, 768, 60),
          mode(1600, 900, 60)},
         "1280x720@60"},
        {"wide modes at 60 Hz win over a smaller one at another rate",
         {mode(1280, 800, 75), mode(1920, 1080, 60)},
         "1920x1080@60"},
        {"rule B: a lower rate below 60 replaces", {mode(1280, 720, 50), mode(1280, 720, 55)}, "1280x720@55"},
        {"rule B: keeps a rate below 60 against one above",
         {mode(1280, 720, 50), mode(1280, 720, 75)},
         "1280x720@50"},
        {"rule B: moves towards 60 from above", {mode(1280, 720, 85), mode(1280, 720, 75)}, "1280x720@75"},
        {"narrower than 4:3 is limited by the width",
         {mode(1280, 1024, 60), mode(1600, 1280, 60)},
         "1280x1024@60"},
        {"only smaller modes: the largest",
         {mode(640, 480, 60), mode(720, 400, 70), mode(320, 240, 60)},
         "640x480@60"},
        {"only smaller modes: rule B among equal sizes",
         {mode(640, 480, 85), mode(640, 480, 70), mode(640, 480, 60)},
         "640x480@70"},
        {"no modes", {}, "none"},
    };
    for (const DisplayModeCase& c : cases) {
        // The row's name is added to the failure message, since all rows share this one assertion.
        EXPECT_EQ(text(Window::chooseDisplayMode(c.modes, 800, 600)), c.chosen) << c.name;
    }
}

// The default interval is expected just where vsyncMode is 1 and the rate in force is 60 Hz. That
// rate is the desktop's when windowed and the display mode's in full screen. Several rows give the
// two rates different values to tell the sources apart: windowed with a 75 Hz mode on a 60 Hz
// desktop still gets the default interval.
TEST(PresentParametersTest, FollowTheModeTheRateAndTheVsyncSetting) {
    struct Case {
        const char* name;
        bool windowed;
        DisplayMode displayMode;
        // Zero means the rate is unknown, which is treated like a rate other than 60 and gives the
        // immediate interval.
        std::uint32_t desktopRate;
        int vsyncMode;
        // Expected full-screen refresh rate: 0 in the windowed rows, otherwise the rate of the
        // display mode.
        std::uint32_t refresh;
        std::uint32_t interval;
    } cases[] = {
        {"windowed at 60 Hz with vsync", true, mode(1024, 768, 75), 60, 1, 0, D3DPRESENT_INTERVAL_DEFAULT},
        {"windowed at 75 Hz", true, mode(1024, 768, 60), 75, 1, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"windowed at an unknown rate", true, mode(1024, 768, 60), 0, 1, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"windowed without vsync", true, mode(1024, 768, 60), 60, 0, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"windowed with raster polling", true, mode(1024, 768, 60), 60, 2, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"full screen at 60 Hz", false, mode(1024, 768, 60), 75, 1, 60, D3DPRESENT_INTERVAL_DEFAULT},
        {"full screen at 75 Hz", false, mode(1024, 768, 75), 60, 1, 75, D3DPRESENT_INTERVAL_IMMEDIATE},
    };
    for (const Case& c : cases) {
        const PresentParameters parameters = Window::presentParameters(
            {c.windowed, 800, 600, c.displayMode, c.desktopRate, c.vsyncMode, nullptr});
        // The back buffer keeps the logical size in full screen too.
        EXPECT_EQ(parameters.backBufferWidth, 800u) << c.name;
        EXPECT_EQ(parameters.backBufferHeight, 600u) << c.name;
        EXPECT_EQ(parameters.backBufferFormat, D3DFMT_X8R8G8B8) << c.name;
        EXPECT_EQ(parameters.backBufferCount, 1u) << c.name;
        EXPECT_EQ(parameters.multiSampleType, 0u) << c.name;
        EXPECT_EQ(parameters.swapEffect, D3DSWAPEFFECT_DISCARD) << c.name;
        EXPECT_EQ(parameters.windowed, c.windowed) << c.name;
        EXPECT_TRUE(parameters.enableAutoDepthStencil) << c.name;
        EXPECT_EQ(parameters.autoDepthStencilFormat, D3DFMT_D16) << c.name;
        EXPECT_EQ(parameters.flags, 0u) << c.name;
        EXPECT_EQ(parameters.fullScreenRefreshRateInHz, c.refresh) << c.name;
        EXPECT_EQ(parameters.presentationInterval, c.interval) << c.name;
    }
}

// ---- the system window ---------------------------------------------------------------------------------

class LossLog : public vx::game::DeviceLostListener {
public:
    // The tests only construct the listener and never register it by hand, yet it receives the
    // events, so creating it is what subscribes it.
    explicit LossLog(std::vector<std::string>& log) : log_(log) {}
    ~LossLog() = default;
    void onLost() override { log_.push_back("lost"); }
    void onReset() override { log_.push_back("reset"); }

private:
    // Held by reference, so the vector must outlive the listener. The tests declare the log first,
    // which makes it the last of the two to be destroyed.
    std::vector<std::string>& log_;
};

// A panel that counts its updates.
class CountingPanel : public vx::game::Panel {
public:
    void update() override { ++updates; }
    int updates = 0;
};

// Windowed creation with nothing configured: the client area takes the 800x600 of the back buffer,
// and a display mode is chosen even though full screen is not in use.
TEST(WindowCreateTest, AZeroClientSizeMeansTheBackBufferSize) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.recording()->desktop = mode(1920, 1080, 1); // 1: the hardware's default
        harness.recording()->modes = {mode(1024, 768, 60)};
        harness.initialize({.clientWidth = 0, .clientHeight = 0});
        const Window& window = Window::instance();
        const TestWindow& system = *harness.recording()->window();
        EXPECT_TRUE(window.created());
        EXPECT_TRUE(system.shown());
        EXPECT_EQ(system.desc().clientWidth, 800u);
        EXPECT_EQ(system.desc().clientHeight, 600u);
        EXPECT_TRUE(system.desc().windowed);
        EXPECT_EQ(system.desc().caption, u"キルナヴェイ");
        // The desktop reports a rate of 1, which names no real frequency, so the window stores it
        // as 0, the unknown rate of the present-parameter table.
        EXPECT_EQ(window.desktopRefreshRate(), 0u);
        EXPECT_EQ(text(window.displayMode()), "1024x768@60");
        const PresentParameters& parameters = harness.recordingDevice()->presentParameters();
        // The chosen mode is 1024x768, but the back buffer keeps its own size.
        EXPECT_EQ(parameters.backBufferWidth, 800u);
        EXPECT_EQ(parameters.backBufferHeight, 600u);
        // Compares addresses: the device must present into the very window that was created.
        EXPECT_EQ(parameters.deviceWindow, &system);
    });
}

TEST(WindowCreateTest, NoGraphicsBackendIsFatal) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        // Replaced before initialize, so that creating the Direct3D object yields null and
        // start-up has to stop with the fatal error compared below.
        setDirect3DFactory([]() -> Direct3D* { return nullptr; });
        EXPECT_EQ(vx::test::fatalErrorOf([&] { harness.initialize(); }),
                  u"Direct3D9の初期化に失敗しました。");
    });
}

TEST(WindowCreateTest, FullScreenOnTheChosenModeWithTheLogicalBackBuffer) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        // The wide mode comes first, so picking 1024x768 shows that shape decides and not list
        // order.
        harness.recording()->modes = {mode(1280, 720, 60), mode(1024, 768, 60)};
        // The client size differs from both the mode and the back buffer, so a mix-up of the three
        // would show in the checks below.
        harness.initialize({.clientWidth = 1000, .clientHeight = 750, .windowed = false});
        const TestWindow& system = *harness.recording()->window();
        EXPECT_FALSE(system.desc().windowed);
        EXPECT_EQ(text(system.desc().fullScreenMode), "1024x768@60");
        const PresentParameters& parameters = harness.recordingDevice()->presentParameters();
        EXPECT_FALSE(parameters.windowed);
        EXPECT_EQ(parameters.backBufferWidth, 800u);
        EXPECT_EQ(parameters.fullScreenRefreshRateInHz, 60u);
    });
}

// No modes are given to the backend here, so the request for full screen at start-up falls back to
// windowed.
TEST(WindowCreateTest, WithoutDisplayModesTheWindowStaysWindowed) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.initialize({.windowed = false});
        Window& window = Window::instance();
        EXPECT_TRUE(window.noFullScreenMode());
        EXPECT_TRUE(window.windowed());
        EXPECT_TRUE(harness.recording()->window()->desc().windowed);
        std::vector<std::string> log;
        LossLog listener(log);
        // A later request is refused as well. The empty log shows that the device is not reset on
        // the way.
        window.setWindowed(false);
        EXPECT_TRUE(window.windowed());
        EXPECT_TRUE(log.empty()) << "no switch happens";
    });
}

// Closing happens in two steps: handling the message makes the panel inactive but leaves it in the
// list, and the next updateTree removes it. The window itself stays active.
TEST(WindowCloseTest, ClosingTheWindowLeavesItWithoutChildrenAfterTheNextTreeUpdate) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.initialize();
        Window& window = Window::instance();
        const vx::SharedPtr<CountingPanel> panel = vx::makeShared<CountingPanel>();
        window.addChild(panel);
        window.updateTree();
        harness.recording()->window()->postClose();
        window.pumpMessages();
        EXPECT_EQ(window.children().size(), 2u) << "closed, not yet dropped (the harness's panel too)";
        EXPECT_FALSE(panel->isActive());
        window.updateTree();
        // The count covers both updateTree calls of this test, so just one of them ran the panel's
        // update.
        EXPECT_EQ(panel->updates, 1) << "updated once more";
        EXPECT_TRUE(window.children().empty());
        EXPECT_TRUE(window.isActive());
    });
}

// Desktop and full-screen mode have different rates, 75 and 60 Hz, so each switch must also change
// how the frame controller waits.
TEST(WindowSwitchTest, SwitchingResetsTheDeviceAndKeepsTheConfiguredClientSize) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.recording()->desktop = mode(1920, 1080, 75);
        harness.recording()->modes = {mode(800, 600, 60)};
        harness.initialize({.clientWidth = 1000, .clientHeight = 750, .vsyncMode = 1});
        harness.recordingDevice()->setSwapIntervalAccepted(true);
        Window& window = Window::instance();
        // The same controller is kept through both switches, so its wait mode has to change in
        // place.
        const vx::SharedPtr<vx::game::FPSController> controller =
            vx::game::Application::instance().fpsController();
        EXPECT_EQ(controller->waitMode(), vx::game::FPSController::waitTimer) << "75 Hz desktop";
        std::vector<std::string> log;
        LossLog listener(log);
        // Drops the calls made during start-up, so that front() below is the first call of the
        // switch itself.
        harness.recordingDevice()->clearCalls();

        window.setWindowed(false);
        const TestWindow& system = *harness.recording()->window();
        EXPECT_FALSE(system.desc().windowed);
        // Listeners must hear of the loss before the reset, and once each per switch.
        EXPECT_EQ(log, (std::vector<std::string>{"lost", "reset"}));
        EXPECT_EQ(harness.recordingDevice()->callTexts().front(), "Reset(800, 600, 0)");
        EXPECT_FALSE(harness.recordingDevice()->presentParameters().windowed);
        EXPECT_EQ(harness.recordingDevice()->presentParameters().presentationInterval,
                  D3DPRESENT_INTERVAL_DEFAULT);
        EXPECT_EQ(controller->waitMode(), vx::game::FPSController::waitVSync) << "the 60 Hz mode";

        window.setWindowed(true);
        EXPECT_TRUE(system.desc().windowed);
        // Back in windowed mode the client area is the configured 1000x750, not the 800x600 used
        // for full screen.
        EXPECT_EQ(system.desc().clientWidth, 1000u);
        EXPECT_EQ(system.desc().clientHeight, 750u);
        EXPECT_EQ(controller->waitMode(), vx::game::FPSController::waitTimer);
        // Two events for each of the two switches.
        EXPECT_EQ(log.size(), 4u);
        EXPECT_FALSE(vx::game::GraphicManager::instance().deviceLost());
    });
}

TEST(WindowSystemTest, TheOffscreenWindowHasAnEightHundredBySixHundredClientArea) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::openGL);
        harness.initialize();
        const Window& window = Window::instance();
        // A failed ASSERT leaves the lambda, so the handle is not dereferenced below when it is
        // null.
        ASSERT_NE(window.handle(), nullptr);
        EXPECT_EQ(window.handle()->clientWidth(), 800u);
        EXPECT_EQ(window.handle()->clientHeight(), 600u);
        EXPECT_TRUE(window.windowed());
        // Read through the graphic manager, because the harness's recording device belongs to the
        // other backend.
        const PresentParameters& parameters =
            vx::game::GraphicManager::instance().device()->presentParameters();
        EXPECT_EQ(parameters.backBufferWidth, 800u);
        EXPECT_EQ(parameters.backBufferHeight, 600u);
    });
}

} // namespace
