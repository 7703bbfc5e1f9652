#include "platform/sys/Thread.h"

#include "platform/sys/Event.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace platform {

// Shared with the running body, so a detached thread never touches a destroyed object.
struct Thread::State {
    Event exited;
    std::atomic<bool> running{true};
    std::atomic<std::uint32_t> exitCode{0};
    std::atomic<pid_t> tid{0};
    std::atomic<int> priority{0};
};

namespace {

// Thread priorities are relative to the process and grow upward; nice values grow downward.
void applyPriority(pid_t tid, int priority) {
    errno = 0;
    int base = getpriority(PRIO_PROCESS, id_t(getpid()));
    if (errno != 0) {
        return;
    }
    setpriority(PRIO_PROCESS, id_t(tid), std::clamp(base - priority, -20, 19));
}

} // namespace

Thread::Thread() = default;

Thread::~Thread() {
    if (!join() && thread_.joinable()) {
        thread_.detach();
    }
}

bool Thread::start(std::function<std::uint32_t()> run) {
    if (started()) {
        return false;
    }
    auto state = std::make_shared<State>();
    if (!state->exited.valid()) {
        return false;
    }
    state->priority = priority_;
    // In place before the thread exists, so a body that asks its own object sees it started.
    state_ = state;
    try {
        thread_ = std::thread(&Thread::body, std::move(state), std::move(run));
    } catch (const std::system_error& error) {
        state_.reset();
        errno = error.code().value();
        return false;
    }
    return true;
}

void Thread::body(std::shared_ptr<State> state, std::function<std::uint32_t()> run) {
    state->tid = gettid();
    if (int priority = state->priority; priority != 0) {
        applyPriority(state->tid, priority);
    }
    state->exitCode = run();
    state->running = false;
    state->exited.set();
}

bool Thread::running() const {
    return state_ && state_->running;
}

std::uint32_t Thread::exitCode() const {
    return state_ ? state_->exitCode.load() : 0;
}

Handle Thread::handle() const {
    return state_ ? state_->exited.handle() : invalidHandle;
}

void Thread::setPriority(int priority) {
    priority_ = priority;
    if (!state_) {
        return;
    }
    // Either the body sees the new value when it starts, or the id it published is seen here.
    state_->priority = priority;
    if (pid_t tid = state_->tid; tid != 0 && state_->running) {
        applyPriority(tid, priority);
    }
}

bool Thread::isCurrent() const {
    return thread_.get_id() == std::this_thread::get_id();
}

bool Thread::join() {
    if (!thread_.joinable() || isCurrent()) {
        return false;
    }
    thread_.join();
    return true;
}

} // namespace platform
