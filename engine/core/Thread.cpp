#include "engine/core/Thread.h"

#include <cassert>

namespace vx {

Thread::Thread() = default;

Thread::~Thread() {
    if (!thread_.started()) {
        return;
    }
    assert(!thread_.isCurrent() && "a thread cannot destroy its own object");
    [[maybe_unused]] const bool entered = close();
    assert((!entered || !thread_.running()) && "a subclass joins its thread in its own destructor");
    thread_.join();
}

bool Thread::start() {
    if (thread_.started()) {
        return false;
    }
    // The body touches nothing of the object but the gate before run, so a destruction that has
    // already begun (the subclass's part gone) is seen there and run is never dispatched.
    check(thread_.start([this] { return enter() ? run() : 0; }));
    return true;
}

bool Thread::enter() {
    const std::lock_guard guard(gate_);
    entered_ = !closed_;
    return entered_;
}

bool Thread::close() {
    const std::lock_guard guard(gate_);
    closed_ = true;
    return entered_;
}

void Thread::join() {
    assert(!thread_.isCurrent() && "a thread cannot join itself");
    thread_.join();
}

void Thread::setPriority(int priority) {
    thread_.setPriority(priority);
}

bool Thread::isRunning() const {
    return thread_.running();
}

std::uint32_t Thread::exitCode() const {
    assert(!isRunning());
    return thread_.exitCode();
}

bool Thread::wait(std::uint32_t milliseconds) {
    return waitOnHandle(milliseconds);
}

} // namespace vx
