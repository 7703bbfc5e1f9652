/*
 * Tests the timer against the real clock, where only the wait results count, and against a virtual
 * clock, where a wait moves time itself and the elapsed time can be compared exactly. Due times
 * are in units of 100 ns, wait limits in milliseconds and clock readings in nanoseconds.
 */
#include "platform/sys/Timer.h"

#include "platform/sys/test/VirtualClock.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

namespace {

using platform::Timer;
using platform::WaitResult;

constexpr std::int64_t unitsPerMillisecond = 10'000;
constexpr std::int64_t nsPerMillisecond = 1'000'000;

// Real timerfd: results only; a broken timer shows as a time-out, not as a slow test.
TEST(PlatformTimer, DueTimeOfZeroFiresAtOnce) {
    for (std::int64_t due : {0, -5}) {
        Timer timer;
        ASSERT_TRUE(timer.valid());
        ASSERT_TRUE(timer.set(due));
        EXPECT_EQ(timer.wait(1000), WaitResult::signalled) << "due " << due;
    }
}

TEST(PlatformTimer, StaysSignalledUntilSetAgain) {
    Timer timer;
    timer.set(0);
    ASSERT_EQ(timer.wait(1000), WaitResult::signalled);
    EXPECT_EQ(timer.wait(0), WaitResult::signalled);
    EXPECT_EQ(platform::waitFor(timer.handle(), 0), WaitResult::signalled);
    // Ten seconds ahead, so the timer cannot fire again before the wait of zero below.
    timer.set(10'000 * unitsPerMillisecond);
    EXPECT_EQ(timer.wait(0), WaitResult::timedOut) << "re-arming clears the signalled state";
}

TEST(PlatformTimer, UnsetTimerTimesOut) {
    Timer timer;
    EXPECT_EQ(timer.wait(1), WaitResult::timedOut);
}

// The virtual clock is switched on before the timer picks its backend.
struct VirtualClockOn {
    VirtualClockOn() {
        options->virtualClock = true;
        platform::test::setVirtualClock(start);
    }
    static constexpr std::int64_t start = 5 * nsPerMillisecond;
    vx::test::ScopedOptions options;
};

// As a base class, VirtualClockOn is constructed before the timer_ member and destroyed after it.
// The clock is thus on when the timer is made, and the options are restored only once the timer is
// gone.
class VirtualTimer : public testing::Test, protected VirtualClockOn {
protected:
    // The clock starts at 5 ms and not at zero, so the start is taken off.
    static std::int64_t elapsed() { return platform::test::peekVirtualClock() - start; }

    Timer timer_;
};

TEST_F(VirtualTimer, WaitJumpsToTheDueTime) {
    timer_.set(166'667);
    EXPECT_EQ(platform::waitFor(timer_.handle(), 0), WaitResult::timedOut);
    EXPECT_EQ(timer_.wait(1000), WaitResult::signalled);
    // 166,667 units of 100 ns are 16,666,700 ns. The wait stops there and does not use up its
    // limit of 1000 ms.
    EXPECT_EQ(elapsed(), 16'666'700);
    EXPECT_EQ(timer_.wait(1000), WaitResult::signalled) << "manual reset: still signalled";
    EXPECT_EQ(elapsed(), 16'666'700) << "a second wait does not move the clock";
    EXPECT_EQ(platform::waitFor(timer_.handle(), 0), WaitResult::signalled);
    timer_.set(unitsPerMillisecond);
    EXPECT_EQ(platform::waitFor(timer_.handle(), 0), WaitResult::timedOut);
}

TEST_F(VirtualTimer, DueBeyondTheLimitTimesOutAfterTheLimit) {
    timer_.set(2000 * unitsPerMillisecond);
    EXPECT_EQ(timer_.wait(1000), WaitResult::timedOut);
    EXPECT_EQ(elapsed(), 1000 * nsPerMillisecond);
    // The time-out left the timer armed. The first wait covered 1000 of the 2000 ms, and this one
    // covers the rest, so the due time is reached exactly at its limit.
    EXPECT_EQ(timer_.wait(1000), WaitResult::signalled);
    EXPECT_EQ(elapsed(), 2000 * nsPerMillisecond);
}

TEST_F(VirtualTimer, DueInThePastFiresWithoutMovingTheClock) {
    timer_.set(0);
    EXPECT_EQ(timer_.wait(0), WaitResult::signalled);
    EXPECT_EQ(elapsed(), 0);
}

TEST_F(VirtualTimer, UnsetTimerWaitsOutTheLimit) {
    EXPECT_EQ(timer_.wait(5), WaitResult::timedOut);
    // With nothing to fire, the clock moves by the whole limit.
    EXPECT_EQ(elapsed(), 5 * nsPerMillisecond);
}

} // namespace
