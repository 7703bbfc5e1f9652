/*
 * Keeps the virtual time in one process-wide atomic that starts at 0, so threads can read and move
 * it without a lock.
 */
#include "platform/sys/test/VirtualClock.h"

#include <atomic>

namespace platform::test {
namespace {

std::atomic<std::int64_t>& virtualTime() {
    static std::atomic<std::int64_t> time{0};
    return time;
}

} // namespace

std::int64_t readVirtualClock() {
    return virtualTime().fetch_add(virtualClockStep) + virtualClockStep;
}

std::int64_t peekVirtualClock() {
    return virtualTime().load();
}

void advanceVirtualClockTo(std::int64_t time) {
    std::int64_t now = virtualTime().load();
    // A failed exchange reloads now, so the loop also ends once another thread has moved the clock
    // far enough.
    while (now < time && !virtualTime().compare_exchange_weak(now, time)) {
    }
}

void setVirtualClock(std::int64_t time) {
    virtualTime().store(time);
}

} // namespace platform::test
