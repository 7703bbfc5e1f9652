/*
 * Builds the off-screen target that frames are drawn into and copies framebuffers back to memory.
 * The constructor creates the attachments, checks them and clears them, leaving its framebuffer
 * bound and some GL state changed, so a caller that caches state must forget it afterwards.
 * Construction, destruction and read-back all need the owning context to be current.
 */
#include "platform/gfx/gl/GLBackBuffer.h"

#include "platform/gfx/gl/DriverAllocations.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace platform::gfx {

GLBackBuffer::GLBackBuffer(std::uint32_t width, std::uint32_t height, bool depth)
    : width_(width), height_(height) {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // One level only, so the texture counts as complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, static_cast<GLsizei>(width),
                              static_cast<GLsizei>(height));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    // Kept rather than thrown; the owner must ask complete() before using the target.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Scissor and write masks also limit glClear, so leftovers from earlier drawing would leave
    // parts uncleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    const DriverAllocations driver;
    glClear(GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

GLBackBuffer::~GLBackBuffer() {
    glDeleteFramebuffers(1, &framebuffer_);
    // Without depth the name is still 0, which GL ignores.
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &colour_);
}

void readFramebuffer(unsigned framebuffer, RowOrder order, int width, int height,
                     std::vector<std::uint32_t>& pixels) {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) {
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // This layout reads as 0xAARRGGBB integers, the same order as A8R8G8B8.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    // Neither the back buffer nor the window has an alpha of its own.
    for (std::uint32_t& pixel : pixels) {
        pixel |= 0xFF000000u;
    }
    if (order == RowOrder::topFirst) {
        return;
    }
    // Swaps rows from the outside in: with height 5, 0 with 4 and 1 with 3, while row 2 stays.
    for (int row = 0; row < height / 2; ++row) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(row + 1) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
    }
}

} // namespace platform::gfx
