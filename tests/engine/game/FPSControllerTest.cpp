// Frame pacing: the wait arithmetic on the virtual clock, the measured rate, the wait-mode choice,
// the clock comparison and the scan-line calibration; one check of real pacing.
#include "engine/game/FPSController.h"
#include "engine/core/Clock.h"
#include "engine/core/MakeShared.h"
#include "engine/game/RasterTiming.h"
#include "platform/sys/test/VirtualClock.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using platform::test::peekVirtualClock;
using platform::test::setVirtualClock;
using vx::game::FPSController;
using vx::game::WaitModeInputs;

constexpr std::int64_t millisecond = 1'000'000; // virtual nanoseconds
constexpr std::int64_t readStep = platform::test::virtualClockStep;

class VirtualPacingTest : public testing::Test {
protected:
    VirtualPacingTest() {
        options_->virtualClock = true;
        setVirtualClock(0);
    }

    // Time the controller's wait took beyond its own clock read.
    std::int64_t timedWait(FPSController& controller) {
        controller.wait();
        return peekVirtualClock();
    }

    vx::test::ScopedOptions options_;
};

TEST_F(VirtualPacingTest, ASixteenMillisecondFrameOnTheMillisecondClockWaitsTheRestOfTheSixtieth) {
    FPSController controller(60, vx::makeShared<vx::DefaultClock>());
    ASSERT_EQ(controller.waitMode(), FPSController::waitTimer);
    setVirtualClock(16 * millisecond);
    // The wait reads 16 ms: 1/60 - 0.016 s = 6666 timer units of 100 ns, from the read on.
    EXPECT_EQ(timedWait(controller) - (16 * millisecond + readStep), 6666 * 100);
}

TEST_F(VirtualPacingTest, ThePerformanceClockMeasuresInNanoseconds) {
    FPSController controller(60, vx::makeShared<vx::PerformanceClock>());
    const std::int64_t stampTime = peekVirtualClock();        // the constructor's stamp
    setVirtualClock(stampTime + 10 * millisecond - readStep); // the wait reads exactly 10 ms later
    // 16 666 666.7 ns - 10 000 000 ns = 66 666 units.
    EXPECT_EQ(timedWait(controller) - (stampTime + 10 * millisecond), 66'666 * 100);
}

TEST_F(VirtualPacingTest, AnOverlongFrameWaitsNothingInAnyMode) {
    for (const int mode : {FPSController::waitVSync, FPSController::waitRaster, FPSController::waitTimer}) {
        setVirtualClock(0);
        FPSController controller(60, vx::makeShared<vx::DefaultClock>());
        controller.setWaitMode(mode);
        setVirtualClock(20 * millisecond);
        EXPECT_EQ(timedWait(controller), 20 * millisecond + readStep) << "mode " << mode;
    }
}

// Passes of the given lengths (work and Present, from the end of one wait to the next wait) on
// the timer; returns the time each wait ended.
std::vector<double> waitEndsAfter(const std::vector<double>& passMilliseconds) {
    setVirtualClock(0);
    FPSController controller(60, vx::makeShared<vx::PerformanceClock>());
    std::vector<double> ends;
    for (const double length : passMilliseconds) {
        setVirtualClock(peekVirtualClock() + static_cast<std::int64_t>(length * millisecond));
        controller.wait();
        ends.push_back(double(peekVirtualClock()) / millisecond);
        controller.stamp();
    }
    return ends;
}

// The timer holds the passes to a schedule of sixtieths: a slow pass is made up by the next, and
// after a stall the schedule restarts at most one pass behind the clock, so the passes that follow
// win back at most a sixtieth between them (no burst of passes to replay the stall).
TEST_F(VirtualPacingTest, TheTimerKeepsASixtiethScheduleAndCatchesUpAtMostOnePass) {
    constexpr double t = 1000.0 / 60;
    struct Case {
        const char* what;
        std::vector<double> passes; // ms
        std::vector<double> ends;   // ms
    } cases[] = {
        {"steady", {5, 10, 16}, {t, 2 * t, 3 * t}},
        {"one slow pass", {10, 10, 25, 5, 10}, {t, 2 * t, 2 * t + 25, 4 * t, 5 * t}},
        // The schedule restarts at 100 ms, a sixtieth before the stall's end: the two passes after
        // it run unwaited, then the passes are a sixtieth apart again.
        {"a stall", {10, 100, 10, 10, 10, 10}, {t, t + 100, t + 110, t + 120, 150, 150 + t}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ends = waitEndsAfter(c.passes);
        for (std::size_t pass = 0; pass < ends.size(); ++pass) {
            EXPECT_NEAR(ends[pass], c.ends[pass], 0.1) << c.what << ", pass " << pass;
        }
    }
}

TEST_F(VirtualPacingTest, AWrapOfTheMillisecondClockDelaysOneFrameAtMost) {
    setVirtualClock(((std::int64_t(1) << 32) - 5) * millisecond);
    FPSController controller(60, vx::makeShared<vx::DefaultClock>());
    for (int pass = 0; pass < 3; ++pass) {
        setVirtualClock(peekVirtualClock() + 10 * millisecond); // the clock reads 5 ms after the wrap
        const std::int64_t start = peekVirtualClock();
        EXPECT_LE(timedWait(controller) - start, 17 * millisecond) << "pass " << pass;
        controller.stamp();
    }
}

TEST_F(VirtualPacingTest, ThirtyFramesPerSecondWaitForAThirtieth) {
    FPSController controller(30, vx::makeShared<vx::DefaultClock>());
    setVirtualClock(20 * millisecond);
    // 1/30 − 0.020 s = 133 333 units.
    EXPECT_EQ(timedWait(controller) - (20 * millisecond + readStep), 133'333 * 100);
}

TEST_F(VirtualPacingTest, CurrentFpsOfNEqualIntervalsIsN) {
    for (const int rate : {60, 30}) {
        setVirtualClock(0);
        FPSController controller(rate, vx::makeShared<vx::PerformanceClock>());
        const std::int64_t interval = 1'000'000'000 / rate;
        // Every stamp reads one step after a whole interval, as the constructor's did.
        for (int frame = 1; frame <= rate; ++frame) {
            controller.wait();
            setVirtualClock(frame * interval);
            controller.stamp();
        }
        EXPECT_NEAR(controller.currentFps(), rate, 1e-3) << rate;
    }
}

// The HUD reads the rate every 30 frames from the start: the ring's empty slots must not count.
TEST_F(VirtualPacingTest, CurrentFpsIsZeroUntilTheRingHoldsItsNStamps) {
    setVirtualClock(5000 * millisecond);
    FPSController controller(60, vx::makeShared<vx::DefaultClock>());
    std::vector<double> whileFilling{controller.currentFps()};
    for (int stamps = 2; stamps < 60; ++stamps) {
        controller.wait();
        controller.stamp();
        whileFilling.push_back(controller.currentFps());
    }
    EXPECT_EQ(whileFilling, std::vector<double>(59, 0.0));
    controller.wait();
    controller.stamp();
    EXPECT_NEAR(controller.currentFps(), 60.0, 0.1);
}

TEST_F(VirtualPacingTest, PacedFramesOnTheVirtualClockReadSixty) {
    FPSController controller(60, vx::makeShared<vx::PerformanceClock>());
    for (int frame = 0; frame < 120; ++frame) {
        controller.wait();
        controller.stamp();
    }
    // Each frame lasts a sixtieth plus the stamp's own read.
    EXPECT_NEAR(controller.currentFps(), 60.0, 0.05);
}

// Vertical-sync pacing over a fake Present: one that blocks until a sixtieth after the previous
// Present, or one that returns at once. Frames take 5 ms of work.
TEST_F(VirtualPacingTest, VsyncPacingHoldsASixtiethWhetherOrNotTheSwapBlocks) {
    constexpr std::int64_t sixtieth = 1'000'000'000 / 60;
    for (const bool blocks : {true, false}) {
        setVirtualClock(0);
        FPSController controller(60, vx::makeShared<vx::PerformanceClock>());
        controller.setWaitMode(FPSController::waitVSync);
        std::int64_t previous = peekVirtualClock();
        for (int frame = 0; frame < 10; ++frame) {
            setVirtualClock(peekVirtualClock() + 5 * millisecond);
            controller.wait();
            if (blocks) {
                setVirtualClock(std::max(peekVirtualClock(), previous + sixtieth));
            }
            controller.stamp();
            const std::int64_t now = peekVirtualClock();
            EXPECT_GE(now - previous, sixtieth) << "blocks " << blocks << ", frame " << frame;
            // A blocking swap is not topped up: the frame lasts its sixtieth and the stamp's read.
            if (blocks) {
                EXPECT_LE(now - previous, sixtieth + 2 * readStep) << "frame " << frame;
            }
            previous = now;
        }
        EXPECT_EQ(controller.waitMode(), FPSController::waitVSync);
    }
}

// ---- wait mode ---------------------------------------------------------------------------------------

struct WaitModeCase {
    int vsyncMode;
    bool fps30Mode;
    std::uint32_t rate;
    bool swapAccepted;
    bool raster;
    int expected;
};

TEST(WaitModeTest, ChoosesByVsyncModeRateAndWhatTheDeviceAccepts) {
    const WaitModeCase cases[] = {
        {1, false, 60, true, false, FPSController::waitVSync},
        {1, false, 60, false, false, FPSController::waitTimer}, // a swap that may not block
        {1, false, 75, true, false, FPSController::waitTimer},
        {1, false, 0, true, false, FPSController::waitTimer}, // unknown rate
        {1, true, 60, true, false, FPSController::waitTimer}, // 30 frames per second
        {0, false, 60, true, true, FPSController::waitTimer},
        {0, true, 60, true, true, FPSController::waitTimer},
        {2, false, 60, false, true, FPSController::waitRaster},
        {2, false, 60, true, false, FPSController::waitTimer}, // no scan line here
        {2, false, 75, false, true, FPSController::waitTimer},
        {2, true, 60, false, true, FPSController::waitTimer},
        {3, false, 60, true, true, FPSController::waitTimer},
    };
    for (const WaitModeCase& c : cases) {
        const WaitModeInputs inputs{c.vsyncMode, c.fps30Mode, c.rate, c.swapAccepted, c.raster};
        EXPECT_EQ(FPSController::selectWaitMode(inputs), c.expected)
            << "vsync " << c.vsyncMode << " fps30 " << c.fps30Mode << " rate " << c.rate << " swap "
            << c.swapAccepted << " raster " << c.raster;
    }
}

// ---- clocks ------------------------------------------------------------------------------------------

// A clock over shared fake time: every read advances the time by its step; the value, in ticks,
// changes only every nanosecondsPerChange.
class FakeClock : public vx::Clock {
public:
    FakeClock(std::int64_t& time, std::int64_t step, std::int64_t nanosecondsPerChange,
              std::uint64_t ticksPerSecond = 1'000'000'000)
        : Clock(ticksPerSecond), time_(time), step_(step), nanosecondsPerChange_(nanosecondsPerChange) {}

    std::int64_t now() override {
        time_ += step_;
        const std::int64_t nanosecondsPerTick = 1'000'000'000 / std::int64_t(ticksPerSecond());
        return time_ / nanosecondsPerChange_ * nanosecondsPerChange_ / nanosecondsPerTick;
    }

private:
    std::int64_t& time_;
    std::int64_t step_;
    std::int64_t nanosecondsPerChange_;
};

TEST(ClockChoiceTest, ThePerformanceClockIsKeptOnlyWhenItChangesMoreOften) {
    struct Case {
        std::int64_t millisecondClockChange; // ns between changes of the millisecond clock
        std::int64_t performanceChange;      // ns between changes of the performance counter
        bool finer;
    } cases[] = {
        {1'000'000, 1, true},
        {1'000'000, 100'000, true},
        {1'000'000, 1'000'000, false},    // ticks with the millisecond clock
        {1'000'000, 10'000'000, false},   // coarser
        {50'000'000, 100'000'000, false}, // ends after a second
    };
    for (const Case& c : cases) {
        std::int64_t time = 0;
        // The millisecond clock moves the time; the counter is read right after it.
        FakeClock milliseconds(time, 5'000, c.millisecondClockChange, 1000);
        FakeClock performance(time, 0, c.performanceChange);
        EXPECT_EQ(vx::game::performanceClockIsFiner(milliseconds, performance), c.finer)
            << c.performanceChange;
        EXPECT_LE(time, 1'100'000'000) << "sampling stops after a second";
    }
}

TEST(ClockChoiceTest, OnTheVirtualClockThePerformanceClockWins) {
    vx::test::ScopedOptions options;
    options->virtualClock = true;
    vx::DefaultClock milliseconds;
    vx::PerformanceClock performance;
    ASSERT_TRUE(performance.usable());
    EXPECT_TRUE(vx::game::performanceClockIsFiner(milliseconds, performance));
}

// ---- scan-line calibration -----------------------------------------------------------------------------

// A display of 600 visible lines after a blank, its raster driven by the fake time.
struct SimulatedDisplay {
    std::int64_t& time;
    std::int64_t frame; // ns
    std::int64_t blank; // ns at the start of each frame
    int lines = 600;

    std::optional<int> scanLine() {
        time += 2'000;
        const std::int64_t within = time % frame;
        if (within < blank) {
            return -1;
        }
        return static_cast<int>((within - blank) * lines / (frame - blank));
    }
};

TEST(RasterCalibrationTest, MeasuresTheVisiblePartOfASixtyHertzFrame) {
    std::int64_t time = 0;
    FakeClock clock(time, 1'000, 1);
    SimulatedDisplay display{time, 16'666'667, 1'000'000};
    const auto timing = vx::game::detail::calibrateRaster(
        clock, [&] { return display.scanLine(); }, 60);
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->maximumScanLine, 599);
    EXPECT_NEAR(timing->visiblePeriod, (16'666'667 - 1'000'000) * 1e-9, 20e-6);
}

TEST(RasterCalibrationTest, FallsBackOnAnotherRateAMissingOrAFrozenRaster) {
    std::int64_t time = 0;
    FakeClock clock(time, 1'000, 1);
    SimulatedDisplay seventyFive{time, 13'333'333, 800'000};
    EXPECT_FALSE(vx::game::detail::calibrateRaster(
        clock, [&] { return seventyFive.scanLine(); }, 60));
    EXPECT_FALSE(vx::game::detail::calibrateRaster(
        clock, [] { return std::optional<int>(); }, 60));
    const std::int64_t start = time;
    EXPECT_FALSE(vx::game::detail::calibrateRaster(
        clock, [] { return std::optional<int>(300); }, 60));
    EXPECT_LT(time - start, 2'000'000'000) << "gives up after a second";
}

// ---- real clock ----------------------------------------------------------------------------------------

// Three seconds of passes on the real clock: the median rate over spans of ten passes (a pass that
// wakes late is followed by one that starts at once, so single periods jitter while spans of the
// schedule do not) and the mean rate of the whole run.
struct RealPacing {
    double medianRate;
    double meanRate;
};

RealPacing paceOnTheRealClock() {
    FPSController controller(60, vx::makeShared<vx::PerformanceClock>());
    EXPECT_EQ(controller.waitMode(), FPSController::waitTimer);
    controller.wait();
    controller.stamp();
    constexpr int frames = 180;
    constexpr int span = 10;
    std::vector<std::chrono::steady_clock::time_point> starts;
    starts.push_back(std::chrono::steady_clock::now());
    for (int frame = 0; frame < frames; ++frame) {
        controller.wait();
        controller.stamp();
        starts.push_back(std::chrono::steady_clock::now());
    }
    std::vector<double> rates;
    for (std::size_t i = 0; i + span < starts.size(); ++i) {
        rates.push_back(span / std::chrono::duration<double>(starts[i + span] - starts[i]).count());
    }
    std::nth_element(rates.begin(), rates.begin() + rates.size() / 2, rates.end());
    return {rates[rates.size() / 2],
            frames / std::chrono::duration<double>(starts.back() - starts.front()).count()};
}

// The one check on the real clock: the timer holds passes to a sixtieth within 1%. Other suites run
// at the same time, so a run whose median a busy machine pulled off is tried again (up to three
// runs); pacing never runs ahead in any of them.
TEST(RealPacingTest, HoldsSixtyFramesPerSecondWithinOnePercent) {
    RealPacing pacing{};
    for (int attempt = 0; attempt < 3; ++attempt) {
        pacing = paceOnTheRealClock();
        EXPECT_LE(pacing.meanRate, 60.3);
        if (std::fabs(pacing.medianRate - 60.0) <= 0.6) {
            break;
        }
    }
    EXPECT_NEAR(pacing.medianRate, 60.0, 0.6) << "the median span of ten passes";
    // Stalls of a loaded machine lower the mean (47 seen with thirty busy cores); the median holds the 1%.
    EXPECT_GE(pacing.meanRate, 40.0);
}

} // namespace
