#pragma once
// The save file's time stamp: 100-nanosecond ticks since 1601-01-01 of the local wall clock, and
// its split into a calendar date for the save-slot screen (no time-zone conversion).
#include <cstdint>
#include <optional>

namespace tesk {

inline constexpr std::int64_t fileTimeTicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
inline constexpr std::int64_t fileTimeUnixOffsetSeconds = 11'644'473'600;

// Local ticks of a moment; moments before 1601 in local time give 0.
std::uint64_t toLocalFileTime(std::int64_t unixSeconds, std::int32_t nanoseconds,
                              std::int32_t utcOffsetSeconds);
// The local time now.
std::uint64_t localFileTimeNow();

struct CivilTime {
    int year = 1601;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
    bool operator==(const CivilTime&) const = default;
};

// Empty for ticks of 2^63 or more, which have no calendar date.
std::optional<CivilTime> splitFileTime(std::uint64_t ticks);

} // namespace tesk
