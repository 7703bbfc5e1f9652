#pragma once
// The Direct3D back buffer: a framebuffer object with an RGBA8 colour texture and a 16-bit depth
// buffer, cleared to black and depth 1 when made. X8R8G8B8 has no alpha: the alpha channel is
// there because software rasterisers blend four-byte pixels much faster than three-byte ones, and
// nothing reads it (blending takes the destination's alpha as 1, read-back reports 0xFF). Its rows are stored
// top row first, as Direct3D addresses them, so that GL's window coordinates are Direct3D's screen
// coordinates and GL's fill rule breaks ties on the edges Direct3D's does; Present turns it over.
#include <cstdint>
#include <vector>

namespace platform::gfx {

class GLBackBuffer {
public:
    GLBackBuffer(std::uint32_t width, std::uint32_t height, bool depth);
    ~GLBackBuffer();
    GLBackBuffer(const GLBackBuffer&) = delete;
    GLBackBuffer& operator=(const GLBackBuffer&) = delete;

    bool complete() const { return complete_; }
    unsigned framebuffer() const { return framebuffer_; }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }

private:
    std::uint32_t width_;
    std::uint32_t height_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    bool complete_ = false;
};

// How a framebuffer keeps its rows: the back buffer top row first, the window as GL does.
enum class RowOrder { topFirst, bottomFirst };

// ARGB values (bytes B, G, R, A) of a framebuffer (0: the window's back buffer), top row first.
void readFramebuffer(unsigned framebuffer, RowOrder order, int width, int height,
                     std::vector<std::uint32_t>& pixels);

} // namespace platform::gfx
