#pragma once
// Manual-reset event over an eventfd: set stays signalled, and wakes every waiter, until reset.
#include "platform/sys/Wait.h"

namespace platform {

class Event {
public:
    // Starts unsignalled; when the eventfd cannot be made, valid() is false and errno holds the cause.
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool valid() const { return fd_ != invalidHandle; }
    Handle handle() const { return fd_; }

    // Each returns false on failure, errno holding the cause.
    bool set();
    bool reset();
    bool close();

private:
    Handle fd_;
};

} // namespace platform
