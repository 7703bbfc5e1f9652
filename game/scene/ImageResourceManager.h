#pragma once
// The image table of a resource set: N counted images addressed by the slots of the owner's enum,
// empty until the owner fills them.
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tesk {

template <class ImageEnum, std::int32_t N>
class ImageResourceManager {
public:
    static constexpr std::int32_t imageCount = N;

    // A copy of the slot; empty for a slot never set.
    vx::SharedPtr<vx::game::Image> getImage(std::int32_t index) const { return images_[slot(index)]; }
    void setImage(std::int32_t index, vx::SharedPtr<vx::game::Image> image) {
        images_[slot(index)] = std::move(image);
    }

private:
    static std::size_t slot(std::int32_t index) {
        assert(index >= 0 && index < N);
        return static_cast<std::size_t>(index);
    }

    std::array<vx::SharedPtr<vx::game::Image>, N> images_{};
};

} // namespace tesk
