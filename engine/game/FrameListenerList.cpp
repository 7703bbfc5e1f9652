/*
 * Keeps the listener pointers in a vector and calls them in order; walking_ lets debug builds
 * catch a change during callAll, which could invalidate the loop's iterators.
 */
#include "engine/game/FrameListenerList.h"

#include <algorithm>
#include <cassert>

namespace vx::game {

void FrameListenerList::add(FrameListener* listener) {
    assert(listener != nullptr && !walking_);
    listeners_.push_back(listener);
}

void FrameListenerList::remove(FrameListener* listener) {
    assert(!walking_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void FrameListenerList::callAll() {
    walking_ = true;
    for (FrameListener* listener : listeners_) {
        listener->onFrame();
    }
    walking_ = false;
}

} // namespace vx::game
