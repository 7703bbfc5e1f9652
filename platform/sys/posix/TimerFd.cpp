#include "platform/sys/posix/TimerFd.h"

#include <sys/timerfd.h>

namespace platform::posix {
namespace {

constexpr std::int64_t unitsPerSecond = 10'000'000;
constexpr std::int64_t nanosecondsPerUnit = 100;

// A zero it_value would disarm the timer, so a due time of zero or less becomes 1 ns.
timespec dueTimespec(std::int64_t dueTime) {
    if (dueTime <= 0) {
        return timespec{0, 1};
    }
    return timespec{time_t(dueTime / unitsPerSecond), long(dueTime % unitsPerSecond * nanosecondsPerUnit)};
}

} // namespace

TimerFd::TimerFd() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

TimerFd::~TimerFd() {
    close();
}

bool TimerFd::set(std::int64_t dueTime) {
    itimerspec spec{};
    spec.it_value = dueTimespec(dueTime);
    return timerfd_settime(fd_, 0, &spec, nullptr) == 0;
}

WaitResult TimerFd::wait(std::uint32_t milliseconds) {
    return waitFor(fd_, milliseconds);
}

bool TimerFd::close() {
    return closeHandle(fd_);
}

} // namespace platform::posix
