/*
 * Waits on descriptors with ppoll and reports which one became readable. Both public calls go
 * through waitOnHandles, which builds the pollfd array and hands it to pollAll; that loops until a
 * handle is ready, time runs out or a real error occurs, and firstSignalled then picks the index.
 * One int carries the outcome between them: an index from 0 up, -1 with errno set, or timedOut.
 */
#include "platform/sys/Wait.h"

#include "platform/sys/posix/MonotonicClock.h"
#include "platform/sys/posix/SignalOrder.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <optional>
#include <poll.h>
#include <vector>

namespace platform {
namespace {

// Differs from -1 so that waitFor can tell a timeout from a failure.
constexpr int timedOut = -2;
constexpr std::size_t stackHandles = 64;

// CLOCK_MONOTONIC does not fail on Linux.
std::int64_t monotonicNs() {
    return posix::monotonicNanoseconds().value_or(0);
}

timespec toTimespec(std::int64_t ns) {
    return timespec{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

// Lowest readable index, -1 (errno set) when a handle is broken.
int firstSignalled(std::span<const pollfd> fds) {
    // Order decides: a broken handle at index 0 fails the wait even if index 1 is readable. Within
    // one handle POLLIN is tested first and wins over an error flag.
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents & POLLIN) {
            posix::acquireThrough(fds[i].fd);
            return int(i);
        }
        if (fds[i].revents & (POLLNVAL | POLLERR)) {
            errno = (fds[i].revents & POLLNVAL) ? EBADF : EIO;
            return -1;
        }
    }
    // Reached when ppoll reported only other flags, such as POLLHUP alone.
    errno = EIO;
    return -1;
}

// poll over fds, retried after signals with the time that is left.
int pollAll(std::span<pollfd> fds, std::uint32_t milliseconds) {
    std::optional<std::int64_t> deadline;
    if (milliseconds != waitInfinite) {
        // Fixed once, so signals cannot stretch the wait: 50 ms interrupted after 20 ms polls
        // again for 30.
        deadline = monotonicNs() + std::int64_t(milliseconds) * 1'000'000;
    }
    for (;;) {
        timespec left{};
        if (deadline) {
            std::int64_t remaining = *deadline - monotonicNs();
            // ppoll rejects a negative timeout with EINVAL; zero still checks the handles once.
            left = toTimespec(remaining > 0 ? remaining : 0);
        }
        int n = ppoll(fds.data(), fds.size(), deadline ? &left : nullptr, nullptr);
        if (n > 0) {
            return firstSignalled(fds);
        }
        if (n == 0) {
            return timedOut;
        }
        if (errno != EINTR) {
            return -1;
        }
    }
}

int waitOnHandles(std::span<const Handle> handles, std::uint32_t milliseconds) {
    std::array<pollfd, stackHandles> onStack;
    std::vector<pollfd> onHeap;
    if (handles.size() > stackHandles) {
        onHeap.resize(handles.size());
    }
    std::span<pollfd> fds = onHeap.empty() ? std::span(onStack).first(handles.size()) : std::span(onHeap);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        // poll skips negative descriptors silently; an invalid handle is a failed wait.
        if (handles[i] < 0) {
            errno = EBADF;
            return -1;
        }
        fds[i] = pollfd{handles[i], POLLIN, 0};
    }
    return pollAll(fds, milliseconds);
}

} // namespace

WaitResult waitFor(Handle handle, std::uint32_t milliseconds) {
    int result = waitOnHandles(std::span(&handle, 1), milliseconds);
    if (result == timedOut) {
        return WaitResult::timedOut;
    }
    return result == 0 ? WaitResult::signalled : WaitResult::failed;
}

int waitForAny(std::span<const Handle> handles) {
    if (handles.empty()) {
        errno = EINVAL;
        return -1;
    }
    return waitOnHandles(handles, waitInfinite);
}

} // namespace platform
