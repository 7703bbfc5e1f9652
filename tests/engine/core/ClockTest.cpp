/*
 * Checks the two clocks and the waitable timer, mostly against a virtual clock that moves only
 * when it is read or waited on. This makes exact times testable without sleeping. A single test
 * runs on real time and allows a wide margin.
 */
#include "engine/core/Clock.h"

#include "engine/core/WaitableTimer.h"
#include "platform/sys/test/VirtualClock.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr std::int64_t frameUnits = 166'667; // 1/60 s in 100-ns units

TEST(Clock, TicksPerSecond) {
    vx::DefaultClock milliseconds;
    vx::PerformanceClock counter;
    EXPECT_EQ(milliseconds.ticksPerSecond(), 1000u);
    EXPECT_TRUE(counter.usable());
    EXPECT_EQ(counter.ticksPerSecond(), 1'000'000'000u);
}

class VirtualClock : public testing::Test {
protected:
    VirtualClock() {
        options_->virtualClock = true;
        // Each test starts from 0, so the absolute readings below do not depend on test order.
        platform::test::setVirtualClock(0);
    }

    vx::test::ScopedOptions options_;
};

TEST_F(VirtualClock, EveryReadOfEitherClockAdvancesTenMicroseconds) {
    vx::DefaultClock milliseconds;
    vx::PerformanceClock counter;
    EXPECT_EQ(counter.now(), 10'000);
    EXPECT_EQ(counter.now(), 20'000);
    std::int64_t ms = 0;
    // Both clocks share one time: 2 + 98 reads of 10 microseconds make exactly 1 ms.
    for (int i = 0; i < 98; ++i) {
        ms = milliseconds.now();
    }
    EXPECT_EQ(ms, 1);
    EXPECT_EQ(counter.now(), 1'010'000);
}

TEST_F(VirtualClock, TimerWaitJumpsToTheDueTime) {
    vx::PerformanceClock counter;
    vx::WaitableTimer timer;
    std::int64_t before = counter.now();
    timer.set(frameUnits);
    EXPECT_TRUE(timer.wait(1000));
    // The wait itself adds 166,667 * 100 ns; the extra step comes from this second read.
    EXPECT_EQ(counter.now() - before, frameUnits * 100 + platform::test::virtualClockStep);
    EXPECT_TRUE(timer.wait(0)) << "stays signalled until set again";
    timer.set(frameUnits);
    EXPECT_FALSE(timer.wait(0)) << "0 ms reach no due time in the future";
}

// The one check on the real clock: a frame-long wait ends within a loose window.
TEST(WaitableTimer, RealFrameWaitLandsInALooseWindow) {
    using std::chrono::steady_clock;
    vx::WaitableTimer timer;
    auto start = steady_clock::now();
    timer.set(160'000);
    ASSERT_TRUE(timer.wait(1000));
    auto waited = std::chrono::duration_cast<std::chrono::microseconds>(steady_clock::now() - start).count();
    // The start is taken before the timer is set, so 160,000 units of 100 ns mean at least 16,000
    // microseconds.
    EXPECT_GE(waited, 16'000);
    EXPECT_LT(waited, 100'000);
}

} // namespace
