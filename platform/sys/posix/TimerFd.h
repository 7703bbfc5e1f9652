#pragma once
// The real waitable timer: a one-shot timerfd on CLOCK_MONOTONIC. It stays readable after it
// fired until it is armed again, which gives the manual-reset behaviour.
#include "platform/sys/Timer.h"

namespace platform::posix {

class TimerFd final : public TimerBackend {
public:
    TimerFd();
    ~TimerFd() override;

    bool valid() const override { return fd_ != invalidHandle; }
    Handle handle() const override { return fd_; }
    bool set(std::int64_t dueTime) override;
    WaitResult wait(std::uint32_t milliseconds) override;
    bool close() override;

private:
    Handle fd_;
};

} // namespace platform::posix
