/*
 * Picks the timer backend once, at construction, so turning virtualClock on or off later affects
 * only timers made afterwards.
 */
#include "platform/sys/Timer.h"

#include "platform/sys/Options.h"
#include "platform/sys/posix/TimerFd.h"
#include "platform/sys/test/VirtualTimer.h"

namespace platform {
namespace {

std::unique_ptr<TimerBackend> makeBackend() {
    if (options().virtualClock) {
        return std::make_unique<test::VirtualTimer>();
    }
    return std::make_unique<posix::TimerFd>();
}

} // namespace

Timer::Timer() : backend_(makeBackend()) {}

Timer::~Timer() = default;

} // namespace platform
