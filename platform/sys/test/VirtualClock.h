#pragma once
// The virtual clock of deterministic runs: every read advances it by a fixed step, and timer
// waits jump it to their due time. Shared by every thread of the process.
#include <cstdint>

namespace platform::test {

constexpr std::int64_t virtualClockStep = 10'000; // nanoseconds per read

// Advances by one step and returns the new time in nanoseconds.
std::int64_t readVirtualClock();

// The current time without advancing.
std::int64_t peekVirtualClock();

// Moves the clock forward to time; never backward.
void advanceVirtualClockTo(std::int64_t time);

// Sets the clock, for tests that need a known start.
void setVirtualClock(std::int64_t time);

} // namespace platform::test
