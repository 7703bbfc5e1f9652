#pragma once
// A thread that runs one body and keeps its result as the exit code. Its handle is an eventfd
// that becomes signalled once the body has returned, so a thread can be waited on like an event.
#include "platform/sys/Wait.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class Thread {
public:
    Thread();
    // Joins a started thread (unless called on that thread itself, which leaves it detached).
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Runs body on a new thread. False when already started, or (errno set) when the thread or its
    // handle cannot be made.
    bool start(std::function<std::uint32_t()> body);

    bool started() const { return state_ != nullptr; }
    // True when called on the thread this object started.
    bool isCurrent() const;
    bool running() const;
    // The body's result; meaningful once running() is false.
    std::uint32_t exitCode() const;
    Handle handle() const;

    // Stored before the start and applied on the thread; afterwards applied at once. Raising the
    // priority usually needs privileges, so this is best effort and never fails.
    void setPriority(int priority);

    // Waits for the thread to finish. False (nothing done) when not started, already joined, or
    // called on the thread itself.
    bool join();

private:
    struct State;
    static void body(std::shared_ptr<State> state, std::function<std::uint32_t()> run);

    int priority_ = 0;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace platform
