#include "engine/core/Thread.h"

#include <cassert>

namespace vx {

Thread::Thread() = default;

Thread::~Thread() {
    if (!thread_.started()) {
        return;
    }
    [[maybe_unused]] bool joined = thread_.join();
    assert(joined && "a thread cannot destroy its own object");
}

bool Thread::start() {
    if (thread_.started()) {
        return false;
    }
    check(thread_.start([this] { return run(); }));
    return true;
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
