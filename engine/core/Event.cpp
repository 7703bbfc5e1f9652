/*
 * Wraps a platform event and passes the results of creation, set, reset and close to check.
 */
#include "engine/core/Event.h"

namespace vx {

Event::Event() {
    check(event_.valid());
}

Event::~Event() {
    check(event_.close());
}

void Event::set() {
    check(event_.set());
}

void Event::reset() {
    check(event_.reset());
}

bool Event::wait(std::uint32_t milliseconds) {
    return waitOnHandle(milliseconds);
}

} // namespace vx
