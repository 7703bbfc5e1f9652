#pragma once
// The two clocks of frame pacing: DefaultClock counts milliseconds (timeGetTime), PerformanceClock
// the performance counter. Both read the virtual clock in deterministic runs.
#include <cstdint>
#include <optional>

namespace vx {

class Clock {
public:
    explicit Clock(std::uint64_t ticksPerSecond) : ticksPerSecond_(ticksPerSecond) {}
    virtual ~Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    virtual std::int64_t now() = 0;
    std::uint64_t ticksPerSecond() const { return ticksPerSecond_; }

private:
    std::uint64_t ticksPerSecond_;
};

class DefaultClock : public Clock {
public:
    DefaultClock() : Clock(1000) {}
    // The millisecond count, zero-extended: it wraps after 2^32 ms like timeGetTime.
    std::int64_t now() override;
};

class PerformanceClock : public Clock {
public:
    PerformanceClock();
    // A failed read is fatal.
    std::int64_t now() override;
    // False when the counter has no frequency; the clock must not be used then.
    bool usable() const { return usable_; }

private:
    explicit PerformanceClock(std::optional<std::int64_t> frequency);

    bool usable_;
};

} // namespace vx
