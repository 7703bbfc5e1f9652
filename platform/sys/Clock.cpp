/*
 * Both clocks come from one nanosecond reading, virtual or monotonic, so they advance together.
 */
#include "platform/sys/Clock.h"

#include "platform/sys/Options.h"
#include "platform/sys/posix/MonotonicClock.h"
#include "platform/sys/test/VirtualClock.h"

namespace platform {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;

std::optional<std::int64_t> nanoseconds() {
    if (options().virtualClock) {
        return test::readVirtualClock();
    }
    return posix::monotonicNanoseconds();
}

} // namespace

std::uint32_t milliseconds() {
    // A failed reading counts as 0. The cast keeps the low 32 bits, so 4294967296 ms, after about
    // 49.7 days, reads as 0 again.
    return static_cast<std::uint32_t>(nanoseconds().value_or(0) / nanosecondsPerMillisecond);
}

std::optional<std::int64_t> performanceCounter() {
    return nanoseconds();
}

std::optional<std::int64_t> performanceFrequency() {
    // The virtual clock needs no check of the system's clock.
    if (!options().virtualClock && !posix::monotonicClockAvailable()) {
        return std::nullopt;
    }
    return nanosecondsPerSecond;
}

} // namespace platform
