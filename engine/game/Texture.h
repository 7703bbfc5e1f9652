#pragma once
// A picture in a device texture of 32-bit ARGB texels. The picture (the used size) sits in the
// top-left corner of the device texture (the allocated size), which a device may need larger.
// There is no device texture before the first upload and after a lost device.
#include "engine/core/SharedPtr.h"
#include "platform/gfx/Resources.h"

#include <boost/noncopyable.hpp>

#include <cstdint>

namespace vx::game {

class Texture : private boost::noncopyable {
public:
    platform::gfx::Texture* deviceTexture() const { return deviceTexture_.get(); }
    std::uint32_t allocatedWidth() const { return allocatedWidth_; }
    std::uint32_t allocatedHeight() const { return allocatedHeight_; }
    std::uint32_t usedWidth() const { return usedWidth_; }
    std::uint32_t usedHeight() const { return usedHeight_; }
    bool sizeSet() const { return sizeSet_; }
    // False for a texture whose picture could not be made (a PNG that did not decode).
    bool hasPicture() const { return usedWidth_ != 0 && usedHeight_ != 0; }

protected:
    Texture() = default;
    // Destroyed through the exact type only (the control block or the cache knows it).
    ~Texture() = default;

    SharedPtr<platform::gfx::Texture> deviceTexture_;
    std::uint32_t allocatedWidth_ = 0;
    std::uint32_t allocatedHeight_ = 0;
    std::uint32_t usedWidth_ = 0;
    std::uint32_t usedHeight_ = 0;
    bool sizeSet_ = false;
};

} // namespace vx::game
