// The main loop on the recording device and the virtual clock: the order of a pass, 30 frames per
// second, the end through a closed window, the lost device, pacing; one run on OpenGL offscreen.
#include "engine/game/Application.h"
#include "engine/core/MakeShared.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/FPSController.h"
#include "engine/game/FrameListener.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "platform/sys/test/VirtualClock.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::game::Application;
using vx::game::FPSController;
using vx::game::FrameListenerList;
using vx::game::GraphicManager;
using vx::game::Window;
using vx::test::GraphicsBackend;
using vx::test::MainLoopHarness;
using Texts = std::vector<std::string>;

// Integer division: 16666666 nanoseconds.
constexpr std::int64_t sixtieth = 1'000'000'000 / 60; // virtual nanoseconds

// Other device calls are left out of the trace, so the expected lists hold only what marks the
// course of a frame.
const std::set<std::string> frameCalls = {"Clear",   "BeginScene",           "EndScene",
                                          "Present", "TestCooperativeLevel", "Reset"};

// One trace of a run: what listeners and panels do, each entry preceded by the frame-level device
// calls made since the one before; entries are kept per pass.
class LoopTrace {
public:
    // Keeps a reference to the harness, whose pass counter and recording device it reads on every
    // note.
    explicit LoopTrace(MainLoopHarness& harness) : harness_(harness) {}

    // Device calls are collected late, when the next entry is made. Present of pass 1 comes after
    // that pass's last listener and is found only by the first note of pass 2, so pending calls
    // are credited to lastPass_, the pass of the previous entry, and only the new entry goes to
    // the current pass.
    void note(const std::string& what) {
        RecordingDevice& device = *harness_.recordingDevice();
        // The reference stays valid although the loop below may insert another pass, because a map
        // does not move its elements.
        Texts& pass = passes_[harness_.pass()];
        for (const RecordedCall& call : device.calls()) {
            if (frameCalls.count(deviceOpName(call.op)) != 0) {
                passes_[lastPass_].push_back(call.text);
            }
        }
        // Without this the next note would record the same calls again.
        device.clearCalls();
        lastPass_ = harness_.pass();
        pass.push_back(what);
    }

    // Every list gets a listener that notes its name.
    void listenToAllLists() {
        Application& application = Application::instance();
        listen(application.frameStartListeners(), "start");
        listen(application.inputListeners(), "input");
        listen(application.updateListeners(), "update");
        listen(application.lateUpdateListeners(), "late");
        listen(application.preDrawListeners(), "pre");
        listen(application.postDrawListeners(), "post");
    }

    // An action on a pass, run by a listener of the given list.
    void at(FrameListenerList& list, std::uint64_t pass, std::function<void()> action) {
        add(list, [this, pass, action = std::move(action)] {
            if (harness_.pass() == pass) {
                action();
            }
        });
    }

    void add(FrameListenerList& list, std::function<void()> function) {
        // The engine's list gets the address of the stored listener, which is why listeners_ is a
        // std::list: adding more must not move those already registered.
        listeners_.emplace_back(std::move(function));
        list.add(&listeners_.back());
        lists_.push_back(&list);
    }

    // Takes each listener off the list it was added to, pairing the two containers by position.
    // This has to happen while the engine's lists still exist, so a trace must be destroyed before
    // its harness.
    ~LoopTrace() {
        auto list = lists_.begin();
        for (Listener& listener : listeners_) {
            (*list++)->remove(&listener);
        }
    }

    // The trace of one pass, with the device calls that closed it.
    Texts pass(std::uint64_t pass) {
        // The empty note only collects the calls made since the last entry, such as the closing
        // Present, and is then taken off again. A pass in which nothing was noted yields an empty
        // list.
        note("");
        passes_[harness_.pass()].pop_back();
        return passes_[pass];
    }

    std::size_t count(std::uint64_t pass, const std::string& entry) {
        // The parameter hides the method of the same name, hence this->.
        const Texts entries = this->pass(pass);
        return std::count(entries.begin(), entries.end(), entry);
    }

private:
    using Listener = vx::game::FuncFrameListener<std::function<void()>>;

    void listen(FrameListenerList& list, const std::string& name) {
        // The name is copied into the listener, which outlives the argument.
        add(list, [this, name] { note(name); });
    }

    MainLoopHarness& harness_;
    std::map<std::uint64_t, Texts> passes_;
    // The pass of the latest entry, which pending device calls belong to.
    std::uint64_t lastPass_ = 0;
    std::list<Listener> listeners_;
    // Runs parallel to listeners_: the entry at each position is the list that listener was added
    // to.
    std::vector<FrameListenerList*> lists_;
};

// A panel that notes its updates and draws.
class TracePanel : public vx::game::Panel {
public:
    explicit TracePanel(LoopTrace& trace) : trace_(trace) {}
    void update() override { trace_.note("u:P"); }
    void draw2D(vx::game::Graphics2D&) override { trace_.note("d:P"); }

private:
    LoopTrace& trace_;
};

// Notes the loss and the return of the device. The tests only construct one and never add it to a
// list, and they expect several to be told in the order of their construction.
class LossLog : public vx::game::DeviceLostListener {
public:
    LossLog(std::string name, LoopTrace& trace) : name_(std::move(name)), trace_(trace) {}
    ~LossLog() = default;
    void onLost() override { trace_.note("lost:" + name_); }
    void onReset() override { trace_.note("reset:" + name_); }

private:
    std::string name_;
    LoopTrace& trace_;
};

// Runs body with a started engine on the recording device, a trace and a panel on the Window
// (in front of the harness's background panel, whose draw clears the depth buffer once more).
void onStartedLoop(const std::function<void(MainLoopHarness&, LoopTrace&)>& body,
                   const vx::test::StartSettings& settings = {}, std::uint32_t desktopRate = 75) {
    // The engine is reached through singletons such as Application and Window, so every run gets a
    // process of its own and starts without the state of an earlier one.
    vx::test::expectInFreshProcess([&] {
        MainLoopHarness harness(GraphicsBackend::recording);
        // Set before initialize, so that the engine starts on this desktop. The test of a loss
        // under vsync passes 60 here; the others stay at 75.
        harness.recording()->desktop = DisplayMode{1024, 768, desktopRate, D3DFMT_X8R8G8B8};
        harness.initialize(settings);
        // Drops the calls made during start-up, which would otherwise be credited to pass 0.
        harness.recordingDevice()->clearCalls();
        // Created after the harness and so destroyed before it, as its destructor requires.
        LoopTrace trace(harness);
        Window::instance().addChild(vx::makeShared<TracePanel>(trace));
        body(harness, trace);
    });
}

// The arguments are flags, colour, depth and stencil. Flags 3 clear the target and the depth
// buffer together, to opaque black and depth 1; flags 2, in the text below, clear the depth alone.
const char* const clearFrame = "Clear(3, 0xFF000000, 1, 0)";
const char* const clearDepth = "Clear(2, 0x0, 1, 0)";

TEST(MainLoopTest, APassRunsListenersUpdateAndDrawInOrder) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        trace.listenToAllLists();
        // run(3) lets passes 0 to 2 draw and returns the number of passes begun, which includes
        // pass 3, where the loop ends.
        EXPECT_EQ(harness.run(3), 4u);
        // The panel added before the loop joins in pass 0's tree update: drawn, not updated.
        EXPECT_EQ(trace.pass(0), (Texts{"start", "input", "update", "late", clearFrame, "pre", clearDepth,
                                        clearDepth, "d:P", clearDepth, "post", "Present()"}));
        const Texts drawn{"start",    "input",    "u:P", "update",   "late", clearFrame, "pre",
                          clearDepth, clearDepth, "d:P", clearDepth, "post", "Present()"};
        EXPECT_EQ(trace.pass(1), drawn);
        EXPECT_EQ(trace.pass(2), drawn);
        // Closed in pass 2: updated once more, then the loop ends before drawing.
        EXPECT_EQ(trace.pass(3), (Texts{"start", "input", "u:P", "update", "late"}));
        // The three drawn passes pump the window's messages twice each and the last one only once:
        // seven in all.
        EXPECT_EQ(harness.recording()->window()->pumps(), 3u * 2 + 1);
    });
}

TEST(MainLoopTest, AFrameWithNothingFlushedHasNoScene) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        // The single drawn pass is pass 0. No panel here asks for a scene, so the frame is cleared
        // and presented without one.
        harness.run(1);
        EXPECT_EQ(trace.count(0, "BeginScene()"), 0u);
        EXPECT_EQ(trace.count(0, "EndScene()"), 0u);
        EXPECT_EQ(trace.count(0, clearFrame), 1u);
        EXPECT_EQ(trace.count(0, "Present()"), 1u);
    });
}

// A panel whose draw flushes: the scene opens then, and the frame's release ends it before Present.
class FlushingPanel : public vx::game::Panel {
public:
    explicit FlushingPanel(LoopTrace& trace) : trace_(trace) {}
    void draw2D(vx::game::Graphics2D&) override {
        // Called before the note, so that the trace shows BeginScene ahead of this panel's entry.
        GraphicManager::instance().beginScene();
        trace_.note("d:F");
    }

private:
    LoopTrace& trace_;
};

TEST(MainLoopTest, TheFrameEndsAnOpenSceneBeforeThePostDrawListeners) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        Window::instance().addChild(vx::makeShared<FlushingPanel>(trace));
        // The only listener in this test, so "post" is the one listener entry expected; its place
        // after EndScene() is the point of the test.
        trace.add(Application::instance().postDrawListeners(), [&] { trace.note("post"); });
        harness.run(1);
        EXPECT_EQ(trace.pass(0), (Texts{clearFrame, clearDepth, clearDepth, "d:P", clearDepth, "BeginScene()",
                                        "d:F", clearDepth, "EndScene()", "post", "Present()"}));
    });
}

TEST(MainLoopTest, ThirtyFramesPerSecondDrawOnOddPassesOnly) {
    onStartedLoop(
        [](MainLoopHarness& harness, LoopTrace& trace) {
            // Start times are kept by pass number, so the length of a pass is the difference
            // between two neighbours.
            std::map<std::uint64_t, std::int64_t> startTimes;
            trace.add(Application::instance().frameStartListeners(),
                      [&] { startTimes[harness.pass()] = platform::test::peekVirtualClock(); });
            EXPECT_EQ(Application::instance().fpsController()->framesPerSecond(), 30);
            harness.run(7);
            // Pass 7 is left out: it is odd, but the loop ends in it before drawing.
            for (std::uint64_t pass = 0; pass < 7; ++pass) {
                EXPECT_EQ(trace.count(pass, "Present()"), pass % 2) << pass;
                EXPECT_EQ(trace.count(pass, "d:P"), pass % 2) << pass;
            }
            // Each drawn frame is held to a thirtieth: two game steps.
            for (std::uint64_t pass : {4, 6}) {
                // From one even pass to the next lie one pass without a drawing and one with it,
                // together 2 * 16666666 nanoseconds, give or take a tenth of a millisecond.
                EXPECT_NEAR(double(startTimes[pass] - startTimes[pass - 2]), 2.0 * sixtieth, 100'000.0)
                    << pass;
            }
        },
        {.fps30Mode = true});
}

TEST(MainLoopTest, ClosingTheWindowEndsTheLoopInTheSamePass) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        trace.at(Application::instance().frameStartListeners(), 2,
                 [&] { harness.recording()->window()->postClose(); });
        // The limit of 100 is never reached. The close posted at the start of pass 2 is seen after
        // that pass's update and before its drawing, so passes 0 to 2 make three.
        EXPECT_EQ(harness.run(100), 3u);
        EXPECT_EQ(trace.pass(2), (Texts{"u:P"}));
        // Leaving the loop also takes the panels off the Window.
        EXPECT_TRUE(Window::instance().children().empty());
    });
}

TEST(MainLoopTest, AClosedWindowSeenAfterTheDrawEndsTheNextPass) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        trace.at(Application::instance().postDrawListeners(), 1,
                 [&] { harness.recording()->window()->postClose(); });
        // Also three passes, though the close was posted one pass earlier: pass 1 had finished its
        // drawing and still presents, and pass 2 updates once more before the loop ends.
        EXPECT_EQ(harness.run(100), 3u);
        EXPECT_EQ(trace.pass(1).back(), "Present()");
        EXPECT_EQ(trace.pass(2), (Texts{"u:P"}));
    });
}

TEST(MainLoopTest, ALongLossDrawsNothingWhileTheLoopKeepsItsPace) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        // Constructed in this order, which is the order in which the trace expects them to be
        // told.
        LossLog first("1", trace);
        LossLog second("2", trace);
        std::map<std::uint64_t, std::int64_t> startTimes;
        Application& application = Application::instance();
        trace.add(application.frameStartListeners(),
                  [&] { startTimes[harness.pass()] = platform::test::peekVirtualClock(); });
        // Present of pass 2 finds the device lost; it stays lost for five more passes.
        trace.at(application.preDrawListeners(), 2, [&] { harness.recordingDevice()->injectLoss(5); });
        harness.run(11);
        EXPECT_EQ(trace.pass(2), (Texts{"u:P", clearFrame, clearDepth, clearDepth, "d:P", clearDepth,
                                        "Present()", "lost:1", "lost:2"}));
        // During the loss each pass updates, asks the device once and draws nothing; these five
        // passes use up the five refusals set above.
        for (std::uint64_t pass = 3; pass <= 7; ++pass) {
            EXPECT_EQ(trace.pass(pass), (Texts{"u:P", "TestCooperativeLevel()"})) << pass;
        }
        // The sixth query finds the device ready to be reset. The listeners are told after the
        // reset, and drawing resumes only in pass 9.
        EXPECT_EQ(trace.pass(8),
                  (Texts{"u:P", "TestCooperativeLevel()", "Reset(800, 600, 1)", "reset:1", "reset:2"}));
        EXPECT_EQ(trace.count(9, "Present()"), 1u);
        // Each difference is the length of the pass before, so this covers passes 3 to 9: the
        // loss, the reset and the first frame after it.
        for (std::uint64_t pass = 4; pass <= 10; ++pass) {
            EXPECT_NEAR(double(startTimes[pass] - startTimes[pass - 1]), double(sixtieth), 100'000.0) << pass;
        }
        EXPECT_FALSE(GraphicManager::instance().deviceLost());
        // The wait mode is the timer again once the device is back.
        EXPECT_EQ(application.fpsController()->waitMode(), FPSController::waitTimer);
    });
}

TEST(MainLoopTest, ALossPacesOnTheTimerAndGivesTheVsyncWaitBack) {
    onStartedLoop(
        [](MainLoopHarness& harness, LoopTrace& trace) {
            Application& application = Application::instance();
            FPSController& controller = *application.fpsController();
            // The swap interval was not accepted when the engine started, so the wait mode has to
            // be chosen again after this change.
            harness.recordingDevice()->setSwapIntervalAccepted(true);
            controller.chooseWaitMode();
            ASSERT_EQ(controller.waitMode(), FPSController::waitVSync);
            // A swap that blocks until a sixtieth after the frame it showed before.
            std::int64_t presents = 0;
            std::int64_t shown = platform::test::peekVirtualClock();
            harness.recordingDevice()->setPresentHook([&] {
                ++presents;
                // If the last frame was shown at 100 ms and the clock says 105, the swap returns
                // at 116.7 ms; if the clock already says 130, it returns at once and 130 becomes
                // the new reference.
                shown = std::max(platform::test::peekVirtualClock(), shown + sixtieth);
                platform::test::setVirtualClock(shown);
            });
            std::map<std::uint64_t, std::int64_t> startTimes;
            trace.add(application.frameStartListeners(),
                      [&] { startTimes[harness.pass()] = platform::test::peekVirtualClock(); });
            // Present of pass 1 finds the device lost; passes 2 to 5 wait, pass 5 resets.
            trace.at(application.preDrawListeners(), 1, [&] { harness.recordingDevice()->injectLoss(3); });
            harness.run(8);
            // The hook refers to presents and shown, which end with this body while the device
            // lives on.
            harness.recordingDevice()->setPresentHook({});
            EXPECT_EQ(trace.count(5, "Reset(800, 600, 1)"), 1u);
            // The lost passes present nothing: the timer gives them their sixtieth. The others
            // last what the swap makes them, a sixtieth or (for the first after the loss, which
            // may just miss the sync) two.
            for (std::uint64_t pass = 2; pass <= 8; ++pass) {
                // This is the length of pass - 1, so the values 3 to 6 stand for the lost passes 2
                // to 5.
                const std::int64_t length = startTimes[pass] - startTimes[pass - 1];
                if (pass >= 3 && pass <= 6) {
                    EXPECT_NEAR(double(length), double(sixtieth), 100'000.0) << pass;
                } else {
                    EXPECT_GE(length, sixtieth - 100'000) << pass;
                    EXPECT_LE(length, 2 * sixtieth + 100'000) << pass;
                }
            }
            // Makes sure that the hook was called, without which the lengths would say nothing
            // about the swap.
            EXPECT_GT(presents, 0);
            EXPECT_EQ(controller.waitMode(), FPSController::waitVSync);
        },
        {}, 60);
}

TEST(MainLoopTest, APresentFailureOtherThanLossIsIgnored) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        LossLog listener("1", trace);
        // The scripted error meets the first Present, that of pass 0. No listener is told, and the
        // following passes draw and present as usual.
        harness.recordingDevice()->script(DeviceOp::Present, {D3DERR_INVALIDCALL});
        harness.run(3);
        EXPECT_FALSE(GraphicManager::instance().deviceLost());
        EXPECT_EQ(trace.count(0, "lost:1"), 0u);
        EXPECT_EQ(trace.count(1, "d:P"), 1u);
        EXPECT_EQ(trace.count(2, "Present()"), 1u);
    });
}

TEST(MainLoopTest, SixtyPassesTakeOneSecondOfVirtualTime) {
    onStartedLoop([](MainLoopHarness& harness, LoopTrace& trace) {
        std::map<std::uint64_t, std::int64_t> startTimes;
        trace.add(Application::instance().frameStartListeners(),
                  [&] { startTimes[harness.pass()] = platform::test::peekVirtualClock(); });
        harness.run(61);
        // Measured from pass 1, so that pass 0 with its start-up costs does not count. Sixty
        // passes may be off by 50 microseconds each, 3 ms in all.
        EXPECT_NEAR(double(startTimes[61] - startTimes[1]), 1e9, 60 * 50'000.0);
        EXPECT_NEAR(Application::instance().fpsController()->currentFps(), 60.0, 0.2);
    });
}

// On the timer, a pass lasts a sixtieth whatever part of it Present takes (a software renderer
// finishing the frame, a slow blit); a Present longer than the pass sets the rate alone, and the
// passes then follow each other without a wait and without catching up.
TEST(MainLoopTest, PassesKeepTheirSixtiethWhateverPresentCosts) {
    // Costs of 0, 6 and 16 ms fit into the 16.7 ms of a pass and leave the rate at 60; 20 ms do
    // not, and the rate becomes 1000 / 20 = 50.
    const struct Case {
        std::int64_t presentMilliseconds;
        double passesPerSecond;
    } cases[] = {{0, 60.0}, {6, 60.0}, {16, 60.0}, {20, 50.0}};
    for (const Case& c : cases) {
        onStartedLoop([&c](MainLoopHarness& harness, LoopTrace& trace) {
            // Moves the virtual clock on by the cost, as if Present had taken that long.
            harness.recordingDevice()->setPresentHook([&c] {
                platform::test::setVirtualClock(platform::test::peekVirtualClock() +
                                                c.presentMilliseconds * 1'000'000);
            });
            std::map<std::uint64_t, std::int64_t> startTimes;
            trace.add(Application::instance().frameStartListeners(),
                      [&] { startTimes[harness.pass()] = platform::test::peekVirtualClock(); });
            harness.run(121);
            harness.recordingDevice()->setPresentHook({});
            // From the start of pass 1 to the start of pass 121 there are 120 whole passes.
            const double seconds = double(startTimes[121] - startTimes[1]) / 1e9;
            EXPECT_NEAR(120 / seconds, c.passesPerSecond, 0.1) << c.presentMilliseconds << " ms";
            EXPECT_NEAR(Application::instance().fpsController()->currentFps(), c.passesPerSecond, 0.1)
                << c.presentMilliseconds << " ms";
        });
    }
}

TEST(MainLoopTest, TheWaitModeFollowsTheSettingsTheDisplayAndTheSwap) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        harness.recording()->desktop = DisplayMode{1024, 768, 60, D3DFMT_X8R8G8B8};
        // Mode 1 asks for the vsync wait. The device refuses the swap interval at this point, so
        // the controller falls back to the timer.
        harness.initialize({.vsyncMode = 1});
        Application& application = Application::instance();
        FPSController& controller = *application.fpsController();
        EXPECT_EQ(controller.waitMode(), FPSController::waitTimer) << "the swap interval was not accepted";
        harness.recordingDevice()->setSwapIntervalAccepted(true);
        controller.chooseWaitMode();
        EXPECT_EQ(controller.waitMode(), FPSController::waitVSync);
        EXPECT_EQ(harness.recordingDevice()->presentParameters().presentationInterval,
                  D3DPRESENT_INTERVAL_DEFAULT);
        // A new setting takes effect through chooseWaitMode, which is why it is called after each
        // change.
        application.setVsyncMode(0);
        controller.chooseWaitMode();
        EXPECT_EQ(controller.waitMode(), FPSController::waitTimer);
        // Mode 2 waits on the display's scan line; the recording device has none to offer, so this
        // too ends on the timer.
        application.setVsyncMode(2);
        controller.chooseWaitMode();
        EXPECT_EQ(controller.waitMode(), FPSController::waitTimer) << "no scan line on this device";
    });
}

TEST(MainLoopTest, InitializeKeepsTheFinerClock) {
    for (const bool usePerformanceCounter : {true, false}) {
        // The clock is chosen while the engine starts, so each setting needs a start of its own.
        vx::test::expectInFreshProcess([usePerformanceCounter] {
            MainLoopHarness harness(GraphicsBackend::recording);
            harness.initialize({.usePerformanceCounter = usePerformanceCounter});
            Application& application = Application::instance();
            EXPECT_EQ(application.usePerformanceCounter(), usePerformanceCounter);
            // A billion ticks per second with the performance counter, a thousand without it; the
            // frame rate is 60 with either.
            EXPECT_EQ(application.fpsController()->clock().ticksPerSecond(),
                      usePerformanceCounter ? 1'000'000'000u : 1000u);
            EXPECT_EQ(application.fpsController()->framesPerSecond(), 60);
        });
    }
}

// ---- OpenGL offscreen -----------------------------------------------------------------------------------

// Clears a rectangle of the back buffer red through the device's viewport.
class RectanglePanel : public vx::game::Panel {
public:
    void draw2D(vx::game::Graphics2D&) override {
        GraphicManager& graphics = GraphicManager::instance();
        // A clear is confined to the viewport, so this one colours only columns 100 to 119 and
        // rows 50 to 59.
        graphics.setViewport(100, 50, 20, 10);
        graphics.device()->clear(D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
        // Gives the full back buffer back; what is drawn later in the frame would otherwise stay
        // confined to the small rectangle.
        graphics.setViewport(0, 0, 800, 600);
    }
};

TEST(MainLoopGLTest, RunsOnTheOffscreenDriverAndReadsTheBackBufferBack) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::openGL);
        harness.initialize();
        Window::instance().addChild(vx::makeShared<RectanglePanel>());
        EXPECT_EQ(harness.run(120), 121u);
        ASSERT_EQ(harness.backBuffer().size(), 800u * 600u);
        // Masks out the alpha byte, so that only the colour is compared.
        constexpr std::uint32_t rgb = 0x00FFFFFF;
        // Two opposite corners inside the rectangle, then pixels just left, right and below it,
        // pin down its edges. They also show that the rows are read from the top: in an
        // upside-down image the rectangle would lie in rows 540 to 549.
        EXPECT_EQ(harness.pixel(100, 50) & rgb, 0xFF0000u);
        EXPECT_EQ(harness.pixel(119, 59) & rgb, 0xFF0000u);
        EXPECT_EQ(harness.pixel(99, 50) & rgb, 0u);
        EXPECT_EQ(harness.pixel(120, 59) & rgb, 0u);
        EXPECT_EQ(harness.pixel(100, 60) & rgb, 0u);
        EXPECT_EQ(harness.pixel(0, 0) & rgb, 0u);
        // The loop holds its 60 frames on the virtual clock with this backend too.
        EXPECT_NEAR(Application::instance().fpsController()->currentFps(), 60.0, 0.2);
    });
}

} // namespace
