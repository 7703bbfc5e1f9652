#pragma once
// Presses seen between two reads, kept for each read path until that path reads next: a key or a
// button pressed and released between two reads (a quick tap, or any tap during a long frame) still
// reads as down once. A path keeps presses only from its first read on, so that a path taken up later
// (the pad's, when the settings change it) starts without old presses.
#include "platform/input/Input.h"

#include <array>
#include <bitset>
#include <cstddef>

namespace platform::input {

template <std::size_t N>
class PressLatch {
public:
    void press(std::size_t index) {
        for (std::size_t path = 0; path < readPathCount; ++path) {
            if (reading_[path]) {
                pending_[path].set(index);
            }
        }
    }

    // The presses since the path's last take; forgotten for that path.
    std::bitset<N> take(ReadPath path) {
        const auto index = static_cast<std::size_t>(path);
        reading_.set(index);
        const std::bitset<N> taken = pending_[index];
        pending_[index].reset();
        return taken;
    }

    void clear() {
        for (std::bitset<N>& pending : pending_) {
            pending.reset();
        }
    }

private:
    std::array<std::bitset<N>, readPathCount> pending_{};
    std::bitset<readPathCount> reading_;
};

} // namespace platform::input
