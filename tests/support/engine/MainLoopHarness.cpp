/*
 * Takes the engine's singletons through start-up and then through a counted number of main-loop
 * passes. Frame listeners steer it: one numbers the passes for the harness's whole life, and two
 * more, present during a run, close the window's panels from the last pass on and read back the
 * back buffer after its draw. The order is construct, initialize, run, and run can be repeated.
 */
#include "tests/support/engine/MainLoopHarness.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "platform/gfx/Direct3D.h"

#include <gtest/gtest.h>

namespace vx::test {

using game::Application;
using game::Window;

namespace {

constexpr std::uint32_t backBufferWidth = 800;
constexpr std::uint32_t backBufferHeight = 600;

class Background final : public game::Panel {};

} // namespace

MainLoopHarness::MainLoopHarness(GraphicsBackend backend) {
    options_->headless = true;
    options_->forceForeground = true;
    options_->virtualClock = true;
    if (backend == GraphicsBackend::recording) {
        recording_ =
            platform::gfx::Ref<platform::gfx::RecordingDirect3D>(new platform::gfx::RecordingDirect3D);
        platform::gfx::RecordingDirect3D* direct3D = recording_.get();
        // The caller of the factory gets a reference of its own, so releasing it leaves the
        // harness's object alive.
        platform::gfx::setDirect3DFactory([direct3D]() -> platform::gfx::Direct3D* {
            direct3D->addRef();
            return direct3D;
        });
    }
    // First in its list, so that every other listener of a pass sees the pass's number.
    passCounter_.emplace([this] { pass_ = passesBegun_++; });
    Application::instance().frameStartListeners().add(&*passCounter_);
}

// The listener and the factory's raw pointer both lead into this object, so both are withdrawn
// before the members go.
MainLoopHarness::~MainLoopHarness() {
    Application::instance().frameStartListeners().remove(&*passCounter_);
    platform::gfx::setDirect3DFactory({});
}

platform::gfx::RecordingDevice* MainLoopHarness::recordingDevice() const {
    return recording_ ? recording_->device() : nullptr;
}

void MainLoopHarness::initialize(const StartSettings& settings) {
    Application& application = Application::instance();
    application.setUsePerformanceCounter(settings.usePerformanceCounter);
    application.setFps30Mode(settings.fps30Mode);
    Window& window = Window::instance();
    window.setAllowDirect3D9Ex(false);
    window.setIconResourceId(101);
    window.setBackBufferSize(backBufferWidth, backBufferHeight);
    window.setClientSize(settings.clientWidth, settings.clientHeight);
    application.setVsyncMode(settings.vsyncMode);
    window.setWindowed(settings.windowed);
    const char16_t caption[] = u"キルナヴェイ";
    window.setCaption(WString(caption));
    application.initialize();
    background_ = makeShared<Background>();
    window.addChild(background_);
}

std::uint64_t MainLoopHarness::run(std::uint64_t passes) {
    Application& application = Application::instance();
    // For 3 passes the last one is pass 2; its late update closes the panels, pass 3 begins and
    // ends the loop, and run returns 4.
    lastPass_ = passes - 1;
    passesBegun_ = 0;
    pass_ = 0;
    backBuffer_.clear();
    // Panels that join while the last ones close (a closed panel's final update may still push
    // one) are closed in their turn, so the run always ends.
    closer_.emplace([this] {
        if (pass_ >= lastPass_) {
            Window::instance().closeChildren();
        }
    });
    capturer_.emplace([this] {
        if (pass_ == lastPass_) {
            capture();
        }
    });
    application.lateUpdateListeners().add(&*closer_);
    application.postDrawListeners().add(&*capturer_);
    application.run();
    application.lateUpdateListeners().remove(&*closer_);
    application.postDrawListeners().remove(&*capturer_);
    // The closer took the background panel out with the others. It is null when run is called
    // without initialize.
    if (background_) {
        Window::instance().addChild(background_);
    }
    return passesBegun_;
}

void MainLoopHarness::capture() {
    std::vector<std::uint32_t> pixels;
    // On a failed read the buffer stays empty, as run cleared it.
    if (platform::gfx::succeeded(game::GraphicManager::instance().device()->readBackBuffer(pixels))) {
        backBuffer_ = std::move(pixels);
    }
}

std::uint32_t MainLoopHarness::pixel(std::uint32_t x, std::uint32_t y) const {
    const std::uint32_t width = Window::instance().backBufferWidth();
    // Pixels lie row by row: (10, 2) at width 800 is index 1610. An index past the end fails the
    // test and gives 0 instead of reading outside the buffer.
    const std::size_t index = std::size_t{y} * width + x;
    EXPECT_LT(index, backBuffer_.size());
    return index < backBuffer_.size() ? backBuffer_[index] : 0;
}

} // namespace vx::test
