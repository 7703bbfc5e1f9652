/*
 * Steps through a list of images by counting calls of advance; show switches the delegate and
 * restarts the count together.
 */
#include "engine/game/AnimationImage.h"

#include <cassert>

namespace vx::game {
namespace {

const SharedPtr<Image>& firstImage(const AnimationImage::Frames& frames) {
    assert(!frames.empty() && frames.front().image);
    return frames.front().image;
}

} // namespace

// The base reads the first image before frames is moved from; size_ may use frames_ because
// frames_ is declared ahead of it.
AnimationImage::AnimationImage(Frames&& frames, std::int32_t loopBack)
    : DelegateImage(firstImage(frames)), frames_(std::move(frames)), loopBack_(loopBack),
      size_(frames_.front().image->getSize()) {
    assert(loopBack >= 0 && static_cast<std::size_t>(loopBack) < frames_.size());
}

void AnimationImage::show(std::int32_t index) {
    index_ = index;
    counter_ = 0;
    setDelegate(frames_[static_cast<std::size_t>(index)].image);
}

void AnimationImage::advance() {
    ++counter_;
    // With frames at 3, the first two calls return here and the third moves on.
    if (counter_ < frames_[static_cast<std::size_t>(index_)].frames) {
        return;
    }
    const std::int32_t next = index_ + 1;
    show(static_cast<std::size_t>(next) == frames_.size() ? loopBack_ : next);
}

void AnimationImage::rewind() {
    show(0);
}

} // namespace vx::game
