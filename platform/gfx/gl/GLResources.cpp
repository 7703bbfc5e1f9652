/*
 * Creates, fills and deletes the GL textures and buffers behind the engine's resources. Each
 * operation first makes the device's context current, since GL names belong to a context. Texture
 * work disturbs the texture binding and so ends by telling the device; buffer work leaves
 * GL_ARRAY_BUFFER unbound.
 */
#include "platform/gfx/gl/GLResources.h"

#include "platform/gfx/gl/GLDevice.h"

#include <epoxy/gl.h>

namespace platform::gfx {

GLTexture::GLTexture(GLDevice& device, const TextureDesc& desc) : Texture(device, desc), device_(device) {
    device.makeCurrent();
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0); // one level: no filter makes it incomplete
    // The null pointer allocates storage without filling it. BGRA with the reversed packed type
    // reads each texel as a 32-bit value with alpha in the top byte, whatever the machine's byte
    // order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(desc.width),
                 static_cast<GLsizei>(desc.height), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    device.textureBindingChanged();
}

GLTexture::~GLTexture() {
    device_.makeCurrent();
    glDeleteTextures(1, &name_);
    device_.textureBindingChanged();
}

void GLTexture::upload(const std::uint32_t* texels) {
    // Starts one above the largest alpha, so 256 survives if no texel is visible. Alphas 0, 40 and
    // 255 give 40.
    smallestVisibleAlpha_ = 256;
    for (std::size_t i = 0, count = std::size_t{width()} * height(); i < count; ++i) {
        const std::uint32_t alpha = texels[i] >> 24;
        if (alpha != 0 && alpha < smallestVisibleAlpha_) {
            smallestVisibleAlpha_ = alpha;
        }
    }
    device_.makeCurrent();
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Unpack settings are context-wide; these say that rows are tightly packed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width()), static_cast<GLsizei>(height()),
                    GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels);
    glBindTexture(GL_TEXTURE_2D, 0);
    device_.textureBindingChanged();
}

GLBufferObject::GLBufferObject(GLDevice& device, std::uint32_t length) : device_(device) {
    device.makeCurrent();
    glGenBuffers(1, &name_);
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    glBufferData(GL_ARRAY_BUFFER, length, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GLBufferObject::~GLBufferObject() {
    device_.makeCurrent();
    glDeleteBuffers(1, &name_);
}

void GLBufferObject::upload(const std::uint8_t* data, std::uint32_t offset, std::uint32_t size) {
    device_.makeCurrent();
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    // data is the start of the whole CPU copy, so the same offset applies to source and
    // destination.
    glBufferSubData(GL_ARRAY_BUFFER, offset, size, data + offset);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GLVertexBuffer::GLVertexBuffer(GLDevice& device, std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                               Pool pool)
    : VertexBuffer(device, length, usage, fvf, pool), object_(device, length) {}

GLIndexBuffer::GLIndexBuffer(GLDevice& device, std::uint32_t length, std::uint32_t usage, Format format,
                             Pool pool)
    : IndexBuffer(device, length, usage, format, pool), object_(device, length) {}

} // namespace platform::gfx
