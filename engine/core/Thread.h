#pragma once
// A thread whose body is the virtual run; its result is the exit code. Waiting on a thread
// returns true once run has returned. The owner (start, priority, destruction) is one thread.
//
// A subclass ends its thread in its own destructor: it asks run to return, then calls join. By the
// time the base is destroyed run has returned or never begun, as the subclass's part is gone. A
// run that has not begun when the base's destructor starts never runs; one still running then is
// a programming error, and so is destroying the object from its own thread, which cannot join
// itself.
#include "engine/core/Waitable.h"
#include "platform/sys/Thread.h"

#include <cstdint>
#include <mutex>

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
    // Waits until the thread has ended; nothing when it was never started or is already joined.
    void join();

private:
    // On the new thread, before run: false once destruction has begun, and run is skipped.
    bool enter();
    // On the owner's thread: true when run has begun; it never begins afterwards.
    bool close();

    std::mutex gate_;
    bool entered_ = false;
    bool closed_ = false;
    platform::Thread thread_;
};

} // namespace vx
