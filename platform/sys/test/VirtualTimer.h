#pragma once
// The timer of the virtual clock. A wait that reaches the due time jumps the clock there at once
// and signals the handle, which stays signalled until the timer is set again.
#include "platform/sys/Event.h"
#include "platform/sys/Timer.h"

#include <optional>

namespace platform::test {

class VirtualTimer final : public TimerBackend {
public:
    bool valid() const override { return fired_.valid(); }
    Handle handle() const override { return fired_.handle(); }
    bool set(std::int64_t dueTime) override;
    WaitResult wait(std::uint32_t milliseconds) override;
    bool close() override { return fired_.close(); }

private:
    Event fired_;
    std::optional<std::int64_t> due_; // virtual nanoseconds; empty until set
};

} // namespace platform::test
