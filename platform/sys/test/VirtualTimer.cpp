/*
 * Simulates a waitable timer by moving the virtual clock instead of sleeping: set stores an
 * absolute due time and resets the event, and wait jumps either to that time or to the end of its
 * timeout.
 */
#include "platform/sys/test/VirtualTimer.h"

#include "platform/sys/test/VirtualClock.h"

#include <cassert>

namespace platform::test {
namespace {

constexpr std::int64_t nanosecondsPerUnit = 100;
constexpr std::int64_t nanosecondsPerMillisecond = 1'000'000;

} // namespace

bool VirtualTimer::set(std::int64_t dueTime) {
    // Relative 100 ns units become absolute: 50 units set at 1'000 ns fall due at 6'000.
    due_ = peekVirtualClock() + (dueTime > 0 ? dueTime * nanosecondsPerUnit : 0);
    return fired_.reset();
}

WaitResult VirtualTimer::wait(std::uint32_t milliseconds) {
    // Waiting forever on a timer that was never set would hang a real run.
    assert(due_ || milliseconds != waitInfinite);
    std::int64_t now = peekVirtualClock();
    std::int64_t limit = std::int64_t(milliseconds) * nanosecondsPerMillisecond;
    if (!due_ || (milliseconds != waitInfinite && *due_ - now > limit)) {
        advanceVirtualClockTo(now + limit);
        return WaitResult::timedOut;
    }
    advanceVirtualClockTo(*due_);
    return fired_.set() ? WaitResult::signalled : WaitResult::failed;
}

} // namespace platform::test
