/*
 * Forwards to a platform timer and passes a failure to create, arm, wait on or close it to the
 * Waitable checks.
 */
#include "engine/core/WaitableTimer.h"

namespace vx {

WaitableTimer::WaitableTimer() {
    check(timer_.valid());
}

WaitableTimer::~WaitableTimer() {
    check(timer_.close());
}

void WaitableTimer::set(std::int64_t dueTime) {
    check(timer_.set(dueTime));
}

bool WaitableTimer::wait(std::uint32_t milliseconds) {
    return signalled(timer_.wait(milliseconds));
}

} // namespace vx
