#pragma once
// Manual-reset waitable timer: set arms it with a relative due time, it stays signalled from the
// due time until it is set again. Real backend: timerfd; with options().virtualClock the virtual
// timer, whose waits jump the virtual clock to the due time.
#include "platform/sys/Wait.h"

#include <cstdint>
#include <memory>

namespace platform {

class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    virtual bool valid() const = 0;
    virtual Handle handle() const = 0;
    virtual bool set(std::int64_t dueTime) = 0;
    virtual WaitResult wait(std::uint32_t milliseconds) = 0;
    virtual bool close() = 0;
};

class Timer {
public:
    // The backend is chosen here; when it cannot be made, valid() is false and errno holds the cause.
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool valid() const { return backend_->valid(); }
    Handle handle() const { return backend_->handle(); }

    // dueTime: relative, in 100-nanosecond units; zero or less is due at once. False on failure.
    bool set(std::int64_t dueTime) { return backend_->set(dueTime); }
    WaitResult wait(std::uint32_t milliseconds) { return backend_->wait(milliseconds); }
    bool close() { return backend_->close(); }

private:
    std::unique_ptr<TimerBackend> backend_;
};

} // namespace platform
