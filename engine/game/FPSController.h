#pragma once
// Frame pacing: holds each drawn frame to 1/N s (N = 60, or 30 in 30-frames-per-second mode) by
// waiting before Present, and measures the rate over the last N presents.
//
// The timer waits for a schedule of deadlines 1/N s apart, not for 1/N s after the previous
// Present: what Present itself takes (a software renderer finishing the frame) then falls inside
// the frame instead of adding to it. A late pass leaves the schedule where it was, so the passes
// after it make up the time, but never by more than one frame: after a stall the schedule restarts
// one frame behind the clock.
//
// Wait modes: 0 lets Present wait for the vertical sync, 1 polls the display's scan line, 2 sleeps
// on the waitable timer (always while the device is lost). In mode 0 the timer stays as a backstop:
// a Present that comes back well before the frame is over (a swap that did not block, as some
// drivers and compositors do with the swap interval they accepted) has its pass topped up to the
// full frame.
#include "engine/core/Clock.h"
#include "engine/core/SharedPtr.h"
#include "engine/core/WaitableTimer.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace vx::game {

// What the choice of the wait mode depends on.
struct WaitModeInputs {
    int vsyncMode = 0; // the application's setting
    bool fps30Mode = false;
    std::uint32_t displayRate = 0; // desktop rate windowed, display-mode rate in full screen
    bool swapIntervalAccepted = false;
    bool rasterStatusAvailable = false;
};

class FPSController : private boost::noncopyable {
public:
    static constexpr int waitVSync = 0;
    static constexpr int waitRaster = 1;
    static constexpr int waitTimer = 2;

    FPSController(int framesPerSecond, const SharedPtr<Clock>& clock);

    // Chooses the wait mode for the application's settings and the current display.
    void chooseWaitMode();
    // Waits until the next deadline of the schedule (modes 0 and 1: until the display's sync),
    // then moves the index on.
    void wait();
    // Stores the clock's time at the current index: the main loop calls it after every Present. In
    // mode 0 it first waits out what the Present left of the frame; in modes 0 and 1 the display
    // sets the schedule, so the stamp becomes its last deadline.
    void stamp();
    // The mean rate over the last N stamps; 0 until N stamps were taken.
    double currentFps() const;

    int waitMode() const { return waitMode_; }
    void setWaitMode(int mode) { waitMode_ = mode; }
    int framesPerSecond() const { return framesPerSecond_; }
    Clock& clock() const { return *clock_; }

    static int selectWaitMode(const WaitModeInputs& inputs);

private:
    void sleep(double seconds);
    // Seconds from now to the next deadline, which it then makes the last one.
    double advanceDeadline();
    void topUpEarlyPresent();
    void waitForRaster();
    std::optional<int> readScanLine() const;

    int framesPerSecond_;
    SharedPtr<Clock> clock_;
    int waitMode_ = waitTimer;
    std::vector<std::int64_t> stamps_;
    int index_ = 0;
    int stampsTaken_ = 1;   // up to N
    double deadline_ = 0.0; // the last deadline of the schedule, in clock ticks
    double visiblePeriod_ = 0.0;
    int maximumScanLine_ = 0;
    WaitableTimer timer_;
};

// True when the performance clock changes strictly more often than the default clock while both
// are sampled (up to one second, or until the default clock changed 60 times).
bool performanceClockIsFiner(Clock& defaultClock, Clock& performanceClock);

} // namespace vx::game
