#include "platform/sys/Event.h"

#include "platform/sys/posix/SignalOrder.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

Event::Event() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Event::~Event() {
    close();
}

bool Event::set() {
    posix::releaseThrough(fd_);
    const std::uint64_t one = 1;
    for (;;) {
        if (write(fd_, &one, sizeof one) == sizeof one) {
            return true;
        }
        // EAGAIN: the counter is at its maximum, so the event is signalled already.
        if (errno == EAGAIN) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

bool Event::reset() {
    std::uint64_t count = 0;
    for (;;) {
        // One read empties the counter; EAGAIN means it was empty.
        if (read(fd_, &count, sizeof count) == sizeof count || errno == EAGAIN) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

bool Event::close() {
    return closeHandle(fd_);
}

} // namespace platform
