/*
 * Converts Unix time to local save-stamp ticks and splits ticks into calendar fields.
 * toLocalFileTime adds the UTC offset and the 1601 epoch before scaling; splitFileTime divides
 * back to seconds and passes whole days to dateOfDay. The offset is applied only when a stamp is
 * made, so splitting needs no zone.
 */
#include "game/scene/FileTime.h"

#include "platform/sys/WallClock.h"

namespace tesk {
namespace {

constexpr std::int64_t secondsPerDay = 86'400;
// Days from 0000-03-01 (proleptic Gregorian) to 1601-01-01.
constexpr std::int64_t daysTo1601 = 584'694;

// The civil date of a day count since 0000-03-01, years starting in March (the days-from-civil
// algorithm run backwards).
CivilTime dateOfDay(std::int64_t days) {
    const std::int64_t era = days / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // The corrections remove leap days so that every year counts 365; the last term keeps day
    // 146'096 in year 399 instead of 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months counted from March repeat a 153-day pattern every five months. Day 584'694 leaves day
    // 306 of its year: month 10, so January 1, and the year goes from 1600 to 1601.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilTime date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

} // namespace

std::uint64_t toLocalFileTime(std::int64_t unixSeconds, std::int32_t nanoseconds,
                              std::int32_t utcOffsetSeconds) {
    const std::int64_t seconds = unixSeconds + utcOffsetSeconds + fileTimeUnixOffsetSeconds;
    // Tested while still signed: cast to unsigned, a negative count would become a huge stamp.
    if (seconds < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(seconds) * fileTimeTicksPerSecond +
           static_cast<std::uint64_t>(nanoseconds / 100);
}

std::uint64_t localFileTimeNow() {
    const platform::WallTime now = platform::wallTimeNow();
    return toLocalFileTime(now.unixSeconds, now.nanoseconds, now.utcOffsetSeconds);
}

std::optional<CivilTime> splitFileTime(std::uint64_t ticks) {
    if (ticks >> 63 != 0) {
        return std::nullopt;
    }
    const auto seconds = static_cast<std::int64_t>(ticks / fileTimeTicksPerSecond);
    const std::int64_t secondOfDay = seconds % secondsPerDay;
    CivilTime time = dateOfDay(seconds / secondsPerDay + daysTo1601);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    // 12'345'678 ticks give second 1 and 234 milliseconds; the finer rest is dropped.
    time.milliseconds = static_cast<int>(ticks % fileTimeTicksPerSecond / 10'000);
    return time;
}

} // namespace tesk
