/*
 * Checks the real counter only for its unit and for not running backwards, and the virtual clock
 * for exact values. A virtual read first adds 10,000 ns and then reports the new time. The tests
 * therefore switch the option on, set a start time and count their reads.
 */
#include "platform/sys/Clock.h"

#include "platform/sys/test/VirtualClock.h"
#include "tests/support/ScopedOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformClock, PerformanceCounterCountsNanoseconds) {
    EXPECT_EQ(platform::performanceFrequency(), 1'000'000'000);
    std::optional<std::int64_t> first = platform::performanceCounter();
    std::optional<std::int64_t> second = platform::performanceCounter();
    ASSERT_TRUE(first && second);
    EXPECT_LE(*first, *second);
}

TEST(PlatformClock, VirtualClockAdvancesTenMicrosecondsPerRead) {
    vx::test::ScopedOptions options;
    options->virtualClock = true;
    platform::test::setVirtualClock(0);
    EXPECT_EQ(platform::performanceFrequency(), 1'000'000'000);
    EXPECT_EQ(platform::performanceCounter(), 10'000);
    EXPECT_EQ(platform::performanceCounter(), 20'000);
    // Both clocks share the time: reads of either advance it.
    std::uint32_t ms = platform::milliseconds();
    EXPECT_EQ(ms, 0u);
    // Three reads came before, so these make 99; peekVirtualClock afterwards looks without
    // advancing.
    for (int i = 0; i < 96; ++i) {
        platform::performanceCounter();
    }
    EXPECT_EQ(platform::milliseconds(), 1u) << "the 100th read reaches 1 ms";
    EXPECT_EQ(platform::test::peekVirtualClock(), 1'000'000);
}

TEST(PlatformClock, MillisecondsWrapAt32Bits) {
    vx::test::ScopedOptions options;
    options->virtualClock = true;
    // The read's own step lands exactly on 2^32 ms, which is 0 in 32 bits.
    platform::test::setVirtualClock((std::int64_t(1) << 32) * 1'000'000 - 10'000);
    EXPECT_EQ(platform::milliseconds(), 0u);
}

} // namespace
