#pragma once
// One buffer object that user vertices are streamed into: each upload is appended after the last
// (mapped without waiting for draws still reading earlier parts), and only when the buffer is full
// is it orphaned, so the driver hands out fresh storage while earlier draws keep theirs. Uploads
// start at a multiple of their vertex size, so every vertex of the buffer has an index.
#include <cstdint>

namespace platform::gfx {

class GLStreamBuffer {
public:
    GLStreamBuffer();
    ~GLStreamBuffer();
    GLStreamBuffer(const GLStreamBuffer&) = delete;
    GLStreamBuffer& operator=(const GLStreamBuffer&) = delete;

    unsigned name() const { return name_; }
    // Copies bytes (a whole number of vertices of stride bytes) into the buffer; returns the index
    // of its first vertex. Leaves the buffer bound to GL_ARRAY_BUFFER.
    std::uint32_t upload(const void* data, std::uint32_t bytes, std::uint32_t stride);

private:
    void allocate(std::uint32_t capacity);

    unsigned name_ = 0;
    std::uint32_t capacity_ = 0;
    std::uint32_t used_ = 0;
};

} // namespace platform::gfx
