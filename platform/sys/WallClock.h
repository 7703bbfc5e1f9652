#pragma once
// The calendar clock and the local time zone's offset from UTC at a moment.
#include <cstdint>

namespace platform {

struct WallTime {
    std::int64_t unixSeconds = 0; // since 1970-01-01 UTC
    std::int32_t nanoseconds = 0;
    std::int32_t utcOffsetSeconds = 0; // local time minus UTC, daylight saving included
};

WallTime wallTimeNow();

} // namespace platform
