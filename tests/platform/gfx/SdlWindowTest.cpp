// The SDL window on the offscreen driver: caption, sizes, full screen, the message pump with close,
// focus and minimise events, display modes and the swap-interval query.
#include "platform/gfx/gl/SdlWindow.h"
#include "GLTestDevice.h"
#include "ScopedForeground.h"
#include "platform/gfx/gl/SdlEvents.h"

#include <SDL.h>
#include <cstring>

namespace platform::gfx::testing {
namespace {

// Gives each test a fresh Direct3D object and an SDL queue that starts empty. Tests push synthetic
// events, let pumpMessages() take them off the queue, then ask the window for the resulting state.
// Members are destroyed in reverse order of declaration, so window_ lets go of its window before
// direct3D_ is released; keep them in this order.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        direct3D_ = Ref<Direct3D>(createGLDirect3D());
        ASSERT_TRUE(direct3D_);
        // SDL has one event queue for the whole process, so events left by an earlier test would
        // otherwise reach this test's first pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Keeps the new window in window_ and hands out a reference for the test body. Another call
    // replaces window_, so a reference from an earlier call must not be used after it.
    SdlWindow& open(const WindowDesc& desc) {
        Window* window = nullptr;
        EXPECT_EQ(direct3D_->createWindow(desc, &window), D3D_OK);
        window_ = Ref<Window>(window);
        return static_cast<SdlWindow&>(*window);
    }
    // SDL reports close, focus and minimise all as SDL_WINDOWEVENT; the kind is in window.event
    // and the target in windowID. SDL_PushEvent copies the event, so the local may go out of scope
    // before the pump.
    static void pushWindowEvent(const SdlWindow& window, SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<std::uint8_t>(id);
        event.window.windowID = window.id();
        SDL_PushEvent(&event);
    }

    Ref<Direct3D> direct3D_;
    Ref<Window> window_;
};

TEST_F(SdlWindowTest, CaptionAndClientSize) {
    SdlWindow& window = open(WindowDesc{u"キルナヴェイ", 120, 90, true, {}});
    window.show();
    EXPECT_STREQ(SDL_GetWindowTitle(window.handle()),
                 "\xE3\x82\xAD\xE3\x83\xAB\xE3\x83\x8A\xE3\x83\xB4\xE3\x82\xA7\xE3\x82\xA4");
    EXPECT_EQ(window.clientWidth(), 120u);
    EXPECT_EQ(window.clientHeight(), 90u);
    EXPECT_TRUE(window.windowed());
    EXPECT_FALSE(window.pumpMessages());
    EXPECT_FALSE(window.closed());
}

TEST_F(SdlWindowTest, CloseIsReportedOnceForTheCloseEventAndForQuit) {
    for (const bool quit : {false, true}) {
        // A new window for each pass, because the one from the first pass has already reported its
        // close.
        SdlWindow& window = open(WindowDesc{u"close", 64, 48, true, {}});
        if (quit) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        } else {
            pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
        }
        EXPECT_TRUE(window.pumpMessages()) << "quit " << quit;
        EXPECT_TRUE(window.closed());
        // A second close event on a window that is already closed must not make pumpMessages()
        // return true again.
        pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
        EXPECT_FALSE(window.pumpMessages()) << "reported once";
    }
}

TEST_F(SdlWindowTest, FocusAndMinimiseFollowTheEventsUnlessForegroundIsForced) {
    SdlWindow& window = open(WindowDesc{u"focus", 64, 48, true, {}});
    {
        const ScopedForeground foreground(false);
        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        window.pumpMessages();
        EXPECT_TRUE(window.isForeground());
        pushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
        // Both events wait for the same pump, so one pumpMessages() call has to handle the whole
        // queue and not just its first event.
        pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
        window.pumpMessages();
        EXPECT_FALSE(window.isForeground());
        EXPECT_TRUE(window.isMinimised());
        pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
        window.pumpMessages();
        EXPECT_FALSE(window.isMinimised());
    }
    // The last focus event pushed was a loss, so true here comes from the forced option and not
    // from the window's own state.
    const ScopedForeground foreground(true);
    EXPECT_TRUE(window.isForeground());
}

TEST_F(SdlWindowTest, OtherModulesSeeEveryPumpedEvent) {
    struct Counter : SdlEventListener {
        void onSdlEvent(const SDL_Event& event) override { count += event.type == SDL_USEREVENT ? 1 : 0; }
        int count = 0;
    } counter;
    SdlWindow& window = open(WindowDesc{u"events", 64, 48, true, {}});
    addSdlEventListener(&counter);
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    SDL_PushEvent(&event);
    window.pumpMessages();
    // The listener is registered by address and lives on this stack frame, so it has to be removed
    // before the test returns. The third event is pumped after the removal, which leaves the count
    // at 2.
    removeSdlEventListener(&counter);
    SDL_PushEvent(&event);
    window.pumpMessages();
    EXPECT_EQ(counter.count, 2);
}

TEST_F(SdlWindowTest, FullScreenOnTheModeAndBackToTheWindowedClientSize) {
    SdlWindow& window = open(WindowDesc{u"full", 100, 80, false, {160, 120, 60, D3DFMT_X8R8G8B8}});
    window.show();
    EXPECT_FALSE(window.windowed());
    // In full screen the client size is that of the mode, 160 x 120, and not the 100 x 80 of the
    // description.
    EXPECT_EQ(window.clientWidth(), 160u);
    EXPECT_EQ(window.clientHeight(), 120u);
    window.setWindowed(true, 100, 80, {160, 120, 60, D3DFMT_X8R8G8B8});
    EXPECT_TRUE(window.windowed());
    EXPECT_EQ(window.clientWidth(), 100u);
    EXPECT_EQ(window.clientHeight(), 80u);
    // Asks SDL itself, not the window's own record. SDL_WINDOW_FULLSCREEN_DESKTOP contains this
    // bit too, so the check rules out both kinds of full screen.
    EXPECT_EQ(SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_FULLSCREEN, 0u);
}

// The offscreen driver reports one mode of 0 x 0 (no usable mode) and a desktop of unknown rate.
TEST_F(SdlWindowTest, DisplayModesKeepOnlyRealRgbModes) {
    EXPECT_EQ(direct3D_->getAdapterModeCount(0, D3DFMT_X8R8G8B8), 0u);
    DisplayMode desktop;
    ASSERT_EQ(direct3D_->getAdapterDisplayMode(0, desktop), D3D_OK);
    EXPECT_EQ(desktop.width, 1024u);
    EXPECT_EQ(desktop.height, 768u);
    EXPECT_EQ(desktop.refreshRate, 0u);
}

TEST(GLSwapIntervalTest, ReportsWhetherTheSystemAcceptedTheInterval) {
    GLTarget target = makeGLTarget(16, 16);
    ASSERT_TRUE(target.device);
    EXPECT_TRUE(target.device->swapIntervalAccepted()) << "offscreen accepts both intervals";
    // Starts from the device's current parameters so that the reset changes the interval and
    // nothing else.
    PresentParameters parameters = target.device->presentParameters();
    parameters.presentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    ASSERT_EQ(target.device->reset(parameters), D3D_OK);
    EXPECT_TRUE(target.device->swapIntervalAccepted());
}

} // namespace
} // namespace platform::gfx::testing
