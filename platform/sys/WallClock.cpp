/*
 * Reads the real-time clock once and takes the zone offset for that same second, so the two agree
 * around a daylight-saving change.
 */
#include "platform/sys/WallClock.h"

#include <ctime>

namespace platform {

WallTime wallTimeNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    WallTime time;
    time.unixSeconds = now.tv_sec;
    time.nanoseconds = static_cast<std::int32_t>(now.tv_nsec);
    std::tm local{};
    if (::localtime_r(&now.tv_sec, &local) != nullptr) {
        time.utcOffsetSeconds = static_cast<std::int32_t>(local.tm_gmtoff);
    }
    return time;
}

} // namespace platform
