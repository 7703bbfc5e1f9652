#pragma once
// Manual-reset event: set stays signalled, and wakes every waiter, until reset. Starts unsignalled.
// May be set, reset and waited on from any thread.
#include "engine/core/Waitable.h"
#include "platform/sys/Event.h"

namespace vx {

class Event : public Waitable {
public:
    Event();
    ~Event() override;

    void set();
    void reset();

    platform::Handle nativeHandle() const override { return event_.handle(); }
    bool wait(std::uint32_t milliseconds) override;

private:
    platform::Event event_;
};

} // namespace vx
