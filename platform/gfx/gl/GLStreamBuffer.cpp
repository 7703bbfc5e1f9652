/*
 * Appends vertex data to one GL buffer and moves to fresh storage when the next upload doesn't
 * fit. used_ marks the end of the data written so far.
 */
#include "platform/gfx/gl/GLStreamBuffer.h"

#include "platform/gfx/gl/DriverAllocations.h"

#include <cstring>
#include <epoxy/gl.h>

namespace platform::gfx {
namespace {

// Several frames of a busy 2D scene before the first orphaning.
constexpr std::uint32_t initialCapacity = 4u << 20;

} // namespace

GLStreamBuffer::GLStreamBuffer() {
    glGenBuffers(1, &name_);
    allocate(initialCapacity);
}

GLStreamBuffer::~GLStreamBuffer() {
    glDeleteBuffers(1, &name_);
}

void GLStreamBuffer::allocate(std::uint32_t capacity) {
    capacity_ = capacity;
    used_ = 0;
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    const DriverAllocations driver;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
}

std::uint32_t GLStreamBuffer::upload(const void* data, std::uint32_t bytes, std::uint32_t stride) {
    // Rounds up to a whole vertex: with 100 bytes used and a stride of 24, first is 5 and the
    // offset 120. stride must not be 0.
    std::uint32_t first = (used_ + stride - 1) / stride;
    // The sum is taken in 64 bits so that it can't wrap.
    if (std::uint64_t{first} * stride + bytes > capacity_) {
        std::uint32_t capacity = capacity_;
        while (capacity < bytes) {
            capacity *= 2;
        }
        allocate(capacity); // orphans the old storage
        first = 0;
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, name_);
    }
    const std::uint32_t offset = first * stride;
    // Skipping synchronisation relies on the range starting at or after used_, where no earlier
    // upload lies.
    void* target =
        glMapBufferRange(GL_ARRAY_BUFFER, offset, bytes,
                         GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target != nullptr) {
        std::memcpy(target, data, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    used_ = offset + bytes;
    return first;
}

} // namespace platform::gfx
