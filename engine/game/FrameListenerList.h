#pragma once
// One of the application's ordered lists of non-owning frame-listener pointers. A listener runs
// once per entry, in registration order; it must not join or leave the list that is being walked.
#include "engine/core/AllocatorForSTL.h"
#include "engine/game/FrameListener.h"

#include <cstddef>
#include <vector>

namespace vx::game {

class FrameListenerList {
public:
    // Appends; a listener added twice runs twice.
    void add(FrameListener* listener);
    // Removes every entry of the listener.
    void remove(FrameListener* listener);
    void callAll();

    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<FrameListener*, AllocatorForSTL<FrameListener*>> listeners_;
    bool walking_ = false;
};

} // namespace vx::game
