#pragma once
// A thread whose body is the virtual run; its result is the exit code. Waiting on a thread
// returns true once run has returned. The owner (start, priority, destruction) is one thread.
//
// Owners end their thread in order before destroying it: ask it to quit, then wait on it. The
// destructor joins a thread that is still finishing, never cuts it off; destroying the object from
// its own thread, which cannot join itself, is a programming error.
#include "engine/core/Waitable.h"
#include "platform/sys/Thread.h"

#include <cstdint>

namespace vx {

class Thread : public Waitable {
public:
    Thread();
    ~Thread() override;

    // Starts run on a new thread; false, doing nothing, when already started.
    bool start();
    // Before the start the value is kept for start to apply; afterwards it applies at once.
    void setPriority(int priority);
    bool isRunning() const;
    // run's result, once the thread has ended.
    std::uint32_t exitCode() const;

    platform::Handle nativeHandle() const override { return thread_.handle(); }
    bool wait(std::uint32_t milliseconds) override;

protected:
    virtual std::uint32_t run() = 0;

private:
    platform::Thread thread_;
};

} // namespace vx
