/*
 * Reads both clocks through the platform layer; only the performance clock can lack a source.
 */
#include "engine/core/Clock.h"

#include "engine/core/ReportLastError.h"
#include "platform/sys/Clock.h"

namespace vx {

std::int64_t DefaultClock::now() {
    return platform::milliseconds();
}

PerformanceClock::PerformanceClock() : PerformanceClock(platform::performanceFrequency()) {}

// Without a frequency the rate becomes 0, so callers must check usable() before dividing by it.
PerformanceClock::PerformanceClock(std::optional<std::int64_t> frequency)
    : Clock(std::uint64_t(frequency.value_or(0))), usable_(frequency.has_value()) {}

std::int64_t PerformanceClock::now() {
    std::optional<std::int64_t> ticks = platform::performanceCounter();
    if (!ticks) {
        reportLastError();
    }
    return *ticks;
}

} // namespace vx
