#pragma once
// Manual-reset waitable timer for frame pacing: set arms it with a relative due time in
// 100-nanosecond units; it stays signalled from then until it is set again.
#include "engine/core/Waitable.h"
#include "platform/sys/Timer.h"

#include <cstdint>

namespace vx {

class WaitableTimer : public Waitable {
public:
    WaitableTimer();
    ~WaitableTimer() override;

    void set(std::int64_t dueTime);

    platform::Handle nativeHandle() const override { return timer_.handle(); }
    bool wait(std::uint32_t milliseconds) override;

private:
    platform::Timer timer_;
};

} // namespace vx
