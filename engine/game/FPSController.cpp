/*
 * Paces the main loop and measures its frame rate. Each pass calls wait() before Present and
 * stamp() after it: wait() moves index_ to the next slot of the ring stamps_ and sleeps as the
 * wait mode asks, and stamp() fills that slot. deadline_ carries the schedule from pass to pass,
 * in clock ticks kept as a double so that fractions of a tick are not lost.
 */
#include "engine/game/FPSController.h"

#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/RasterTiming.h"
#include "engine/game/Window.h"

#include <algorithm>
#include <cassert>

namespace vx::game {

namespace {

constexpr std::uint32_t vsyncRate = 60;
constexpr double timerUnitsPerSecond = 10'000'000.0;
// Upper bound of a single sleep, however large the computed time is, for example after the clock
// went back.
constexpr std::uint32_t longestTimerWait = 1000; // ms
// The scan-line wait sleeps until this long before the raster reaches the bottom.
constexpr double rasterSpinTime = 0.001;
// A Present that waits for the sync returns within this of a frame after the pass began; one that
// returns sooner did not wait. (After a pass that did not start on a sync, such as the first after
// a lost device, a blocking Present may come back early too: the top-up then costs at most one
// missed sync, after which the passes start on the sync again.)
constexpr double syncTolerance = 0.001;

WaitModeInputs currentWaitModeInputs(bool rasterStatusAvailable) {
    const Application& application = Application::instance();
    const Window& window = Window::instance();
    const SharedPtr<platform::gfx::Device> device = GraphicManager::instance().device();
    WaitModeInputs inputs;
    inputs.vsyncMode = application.vsyncMode();
    inputs.fps30Mode = application.fps30Mode();
    inputs.displayRate = window.windowed() ? window.desktopRefreshRate() : window.displayMode().refreshRate;
    inputs.swapIntervalAccepted = device && device->swapIntervalAccepted();
    inputs.rasterStatusAvailable = rasterStatusAvailable;
    return inputs;
}

} // namespace

FPSController::FPSController(int framesPerSecond, const SharedPtr<Clock>& clock)
    : framesPerSecond_(framesPerSecond), clock_(clock) {
    assert(framesPerSecond > 0 && clock_);
    chooseWaitMode();
    stamps_.assign(framesPerSecond_, 0);
    // The moment of construction counts as the first stamp (stampsTaken_ starts at 1), and the
    // first deadline falls one frame after it.
    stamps_[0] = clock_->now();
    deadline_ = double(stamps_[0]);
}

// A sync can pace the loop only if one sync is one frame: at 144 Hz syncs come every 6.9 ms, and
// in 30-frames mode a 60 Hz sync is half a frame. The setting's numbers differ from the wait
// modes': setting 1 gives waitVSync (0), setting 2 gives waitRaster (1).
int FPSController::selectWaitMode(const WaitModeInputs& inputs) {
    if (inputs.vsyncMode == 0 || inputs.fps30Mode || inputs.displayRate != vsyncRate) {
        return waitTimer;
    }
    // Present paces only when the system took the swap interval; otherwise the timer does.
    if (inputs.vsyncMode == 1) {
        return inputs.swapIntervalAccepted ? waitVSync : waitTimer;
    }
    if (inputs.vsyncMode == 2 && inputs.rasterStatusAvailable) {
        return waitRaster;
    }
    return waitTimer;
}

void FPSController::chooseWaitMode() {
    waitMode_ = selectWaitMode(currentWaitModeInputs(readScanLine().has_value()));
    if (waitMode_ != waitRaster) {
        return;
    }
    // Raster waiting needs the measured period and last line; if they cannot be measured, the
    // timer takes over.
    const std::optional<detail::RasterTiming> timing = detail::calibrateRaster(
        *clock_, [this] { return readScanLine(); }, framesPerSecond_);
    if (!timing) {
        waitMode_ = waitTimer;
        return;
    }
    visiblePeriod_ = timing->visiblePeriod;
    maximumScanLine_ = timing->maximumScanLine;
}

std::optional<int> FPSController::readScanLine() const {
    const SharedPtr<platform::gfx::Device> device = GraphicManager::instance().device();
    platform::gfx::RasterStatus status;
    if (!device || platform::gfx::failed(device->getRasterStatus(0, status))) {
        return std::nullopt;
    }
    return status.inVBlank ? -1 : static_cast<int>(status.scanLine);
}

void FPSController::stamp() {
    // Topping up comes before the clock is read, so that the stamp includes the added sleep.
    if (waitMode_ == waitVSync) {
        topUpEarlyPresent();
    }
    stamps_[index_] = clock_->now();
    stampsTaken_ = std::max(stampsTaken_, index_ + 1);
    if (waitMode_ != waitTimer) {
        deadline_ = double(stamps_[index_]);
    }
}

void FPSController::topUpEarlyPresent() {
    // Adding N before the modulo keeps the index from going negative: with N = 60, slot 0 looks
    // back to slot 59.
    const std::int64_t previous = stamps_[(index_ + framesPerSecond_ - 1) % framesPerSecond_];
    const double elapsed = double(clock_->now() - previous) / double(clock_->ticksPerSecond());
    const double remaining = 1.0 / framesPerSecond_ - elapsed;
    // At 60 frames per second, a Present back after 4 ms leaves 12.7 ms, which is slept; one back
    // after 16 ms leaves 0.7 ms and counts as having waited.
    if (remaining > syncTolerance) {
        sleep(remaining);
    }
}

// Meaningful between stamp() and the next wait(), while index_ is the newest stamp and the slot
// after it the oldest. N stamps enclose N - 1 frames: 60 stamps spanning 983 ticks of a
// millisecond clock give 59 * 1000 / 983, about 60.
double FPSController::currentFps() const {
    if (stampsTaken_ < framesPerSecond_) {
        return 0.0;
    }
    const std::int64_t span = stamps_[index_] - stamps_[(index_ + 1) % framesPerSecond_];
    if (span == 0) {
        return 0.0;
    }
    return double(framesPerSecond_ - 1) * double(clock_->ticksPerSecond()) / double(span);
}

void FPSController::wait() {
    // Moves on even when the pass is late and returns below, because stamp() writes to this slot.
    index_ = (index_ + 1) % framesPerSecond_;
    const double remaining = advanceDeadline();
    if (remaining <= 0.0) {
        return;
    }
    // In waitVSync mode with a working device nothing sleeps here; Present does the waiting.
    if (waitMode_ == waitTimer || GraphicManager::instance().deviceLost()) {
        sleep(remaining);
    } else if (waitMode_ == waitRaster) {
        waitForRaster();
    }
}

double FPSController::advanceDeadline() {
    const double frame = double(clock_->ticksPerSecond()) / framesPerSecond_;
    const double now = double(clock_->now());
    // A clock that went back (the millisecond clock wraps after 49.7 days) restarts the schedule.
    if (now < deadline_ - frame) {
        deadline_ = now;
    }
    const double next = deadline_ + frame;
    // With a frame of 10 ticks and the last deadline at 100: at 104 the next is 110, 6 ticks away.
    // At 113 it is still 110, so this pass does not wait and the following one aims at 120. At 150
    // the deadline is pulled up to 140, and at most one frame is made up.
    deadline_ = std::max(next, now - frame);
    return (next - now) / double(clock_->ticksPerSecond());
}

void FPSController::sleep(double seconds) {
    timer_.set(static_cast<std::int64_t>(seconds * timerUnitsPerSecond));
    timer_.wait(longestTimerWait);
}

void FPSController::waitForRaster() {
    const std::optional<int> line = readScanLine();
    // maximumScanLine_ is still 0 if raster mode was set by setWaitMode() without a calibration;
    // this also keeps the division below valid.
    if (!line || maximumScanLine_ <= 0) {
        return;
    }
    const double untilBottom =
        double(maximumScanLine_ - *line) * visiblePeriod_ / maximumScanLine_ - rasterSpinTime;
    if (untilBottom > 0.0) {
        sleep(untilBottom);
    }
    // Ends in the blank (-1) or in the top quarter, so a blank that slipped by between two reads
    // is not waited for again. A failed read ends it too.
    for (std::optional<int> current = readScanLine(); current && *current > maximumScanLine_ / 4;
         current = readScanLine()) {
    }
}

bool performanceClockIsFiner(Clock& defaultClock, Clock& performanceClock) {
    constexpr int enoughChanges = 60;
    const std::int64_t limit = static_cast<std::int64_t>(defaultClock.ticksPerSecond()); // one second
    const std::int64_t start = defaultClock.now();
    std::int64_t previousDefault = defaultClock.now();
    std::int64_t previousPerformance = performanceClock.now();
    int defaultChanges = 0;
    int performanceChanges = 0;
    while (performanceChanges < enoughChanges) {
        const std::int64_t now = defaultClock.now();
        // The second is measured on the default clock itself.
        if (now - start >= limit) {
            break;
        }
        if (now != previousDefault) {
            ++defaultChanges;
            previousDefault = now;
        }
        const std::int64_t counter = performanceClock.now();
        if (counter != previousPerformance) {
            ++performanceChanges;
            previousPerformance = counter;
        }
        if (defaultChanges >= enoughChanges) {
            break;
        }
    }
    // A tie gives false: if both clocks change on every round, both counts reach 60 in the same
    // round.
    return performanceChanges > defaultChanges;
}

} // namespace vx::game
