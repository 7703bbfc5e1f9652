/*
 * Copies from the caller's bytes and moves a position that never passes the size.
 */
#include "tests/fuzz/support/MemoryInStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vx::fuzz {

MemoryInStream::MemoryInStream(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.data()), size_(static_cast<std::uint32_t>(std::min<std::size_t>(
                                bytes.size(), std::numeric_limits<std::uint32_t>::max()))) {}

std::uint32_t MemoryInStream::read(void* buffer, std::uint32_t count) {
    // Cuts the request to what is left; position_ stays at or below size_, so the difference can't
    // wrap.
    count = std::min(count, size_ - position_);
    if (count > 0) {
        std::memcpy(buffer, bytes_ + position_, count);
    }
    position_ += count;
    return count;
}

bool MemoryInStream::seekAbsolute(std::uint32_t position) {
    if (!open_ || position > size_) {
        return false;
    }
    position_ = position;
    return true;
}

void MemoryInStream::close() {
    open_ = false;
    // With position and size both at zero, a read after closing delivers 0 bytes.
    position_ = 0;
    size_ = 0;
}

} // namespace vx::fuzz
