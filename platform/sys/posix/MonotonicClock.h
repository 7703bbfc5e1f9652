#pragma once
// CLOCK_MONOTONIC, the real time base of the clocks, timers and timed waits.
#include <cstdint>
#include <optional>

namespace platform::posix {

// Nanoseconds since an arbitrary start; empty (errno set) when the clock cannot be read.
std::optional<std::int64_t> monotonicNanoseconds();

// True when the clock exists and reports a resolution.
bool monotonicClockAvailable();

} // namespace platform::posix
