/*
 * Reads CLOCK_MONOTONIC as a single 64-bit nanosecond count, and probes for the clock through its
 * resolution without reading a time.
 */
#include "platform/sys/posix/MonotonicClock.h"

#include <ctime>

namespace platform::posix {

std::optional<std::int64_t> monotonicNanoseconds() {
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        return std::nullopt;
    }
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool monotonicClockAvailable() {
    timespec resolution{};
    return clock_getres(CLOCK_MONOTONIC, &resolution) == 0;
}

} // namespace platform::posix
