/*
 * Chooses a clock, then drives the game in passes that each update but do not all draw. A drawn
 * pass either renders and presents a frame or, while the device is lost, waits and tries a reset.
 * Both paths use the pacing controller, calling wait and then stamp, so initialize must come
 * before run.
 */
#include "engine/game/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/MakeShared.h"
#include "engine/game/FPSController.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"

#include <cassert>

namespace vx::game {

using namespace platform::gfx;

namespace {

constexpr std::uint32_t clearColor = 0xFF000000;

} // namespace

void Application::initialize() {
    const SharedPtr<DefaultClock> defaultClock = makeShared<DefaultClock>();
    const SharedPtr<PerformanceClock> performanceClock = makeShared<PerformanceClock>();
    // The comparison below needs a usable performance clock. Either refusal keeps the default
    // clock and clears the setting that usePerformanceCounter reports.
    if (!performanceClock->usable()) {
        usePerformanceCounter_ = false;
    }
    if (usePerformanceCounter_ && !performanceClockIsFiner(*defaultClock, *performanceClock)) {
        usePerformanceCounter_ = false;
    }
    Window::instance().create();
    SharedPtr<Clock> clock = defaultClock;
    if (usePerformanceCounter_) {
        clock = performanceClock;
    }
    fpsController_ = makeShared<FPSController>(fps30Mode_ ? 30 : 60, clock);
}

void Application::run() {
    assert(fpsController_);
    for (std::uint64_t pass = 0; runPass(pass); ++pass) {
    }
}

bool Application::runPass(std::uint64_t pass) {
    Window& window = Window::instance();
    frameStartListeners_.callAll();
    window.pumpMessages();
    inputListeners_.callAll();
    window.updateTree();
    updateListeners_.callAll();
    lateUpdateListeners_.callAll();
    if (window.children().empty() && window.isActive()) {
        return false;
    }
    // Pass 0 updates without drawing and pass 1 draws, so two game steps share one pacing wait.
    if (fps30Mode_ && pass % 2 == 0) {
        return true;
    }
    if (GraphicManager::instance().deviceLost()) {
        waitWhileLost();
    } else {
        drawFrame();
    }
    return true;
}

// Keeps the game's pace on the timer and resets the device as soon as it can be.
void Application::waitWhileLost() {
    // No Present runs on this path, so the timer sets the pace; the former mode is put back for
    // later frames.
    const int waitMode = fpsController_->waitMode();
    fpsController_->setWaitMode(FPSController::waitTimer);
    fpsController_->wait();
    fpsController_->stamp();
    fpsController_->setWaitMode(waitMode);
    GraphicManager& graphics = GraphicManager::instance();
    if (graphics.device()->testCooperativeLevel() != D3DERR_DEVICELOST) {
        graphics.resetDevice();
    }
}

void Application::drawFrame() {
    GraphicManager& graphics = GraphicManager::instance();
    const SharedPtr<Device> device = graphics.device();
    device->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearColor, 1.0f, 0);
    preDrawListeners_.callAll();
    {
        // The block drops this reference to the frame object before the post-draw listeners and
        // Present run.
        const SharedPtr<GraphicDevice> frame = graphics.createGraphicDevice();
        Window::instance().draw(*frame);
    }
    postDrawListeners_.callAll();
    Window::instance().pumpMessages();
    // Waiting after the drawing holds the finished picture until its time.
    fpsController_->wait();
    // Other results are not examined.
    if (device->present() == D3DERR_DEVICELOST) {
        graphics.onDeviceLost();
    }
    fpsController_->stamp();
}

} // namespace vx::game
