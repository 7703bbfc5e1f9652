#pragma once
// An image that cycles through other images: each entry is shown for its number of game frames
// (advance is called once per update), and after the last entry the animation goes on from the
// loop-back entry. Its size is that of the first entry's image.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/SharedPtr.h"
#include "engine/game/DelegateImage.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace vx::game {

class AnimationImage : public DelegateImage<AnimationImage> {
public:
    struct Frame {
        SharedPtr<Image> image;
        // An entry of 0 or 1 frames shows for exactly one call of advance.
        std::int32_t frames = 1;
    };
    using Frames = std::vector<Frame, AllocatorForSTL<Frame>>;

    // At least one entry, and a loop-back index among them.
    AnimationImage(Frames&& frames, std::int32_t loopBack);
    template <std::size_t N>
    AnimationImage(std::array<Frame, N>&& frames, std::int32_t loopBack)
        : AnimationImage(
              Frames(std::make_move_iterator(frames.begin()), std::make_move_iterator(frames.end())),
              loopBack) {}

    // The fixed-size array the constructor above takes (the game builds strips of 4, 6 or 8).
    template <class... F>
    static std::array<Frame, sizeof...(F)> makeFrameArray(F&&... frames) {
        return {std::forward<F>(frames)...};
    }

    ImageSize getSize() const override { return size_; }

    // One game frame on.
    void advance();
    // Back to the first entry, with its frames still to show.
    void rewind();

    std::int32_t index() const { return index_; }

private:
    void show(std::int32_t index);

    Frames frames_;
    std::int32_t index_ = 0;
    std::int32_t loopBack_;
    std::int32_t counter_ = 0;
    ImageSize size_;
};

} // namespace vx::game
