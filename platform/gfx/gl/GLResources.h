#pragma once
// GL objects behind default-pool textures and behind vertex and index buffers.
#include "platform/gfx/Resources.h"

namespace platform::gfx {

class GLDevice;

class GLTexture final : public Texture {
public:
    GLTexture(GLDevice& device, const TextureDesc& desc);
    ~GLTexture() override;
    unsigned name() const { return name_; }
    // The smallest alpha above 0 among the texels (256 when every texel is transparent), so that
    // an alpha test can be known to discard only what would not show.
    std::uint32_t smallestVisibleAlpha() const { return smallestVisibleAlpha_; }

protected:
    void upload(const std::uint32_t* texels) override;

private:
    GLDevice& device_;
    unsigned name_ = 0;
    std::uint32_t smallestVisibleAlpha_ = 1; // texels not filled yet: anything
};

// A GL buffer object that follows a Buffer's CPU copy.
class GLBufferObject {
public:
    GLBufferObject(GLDevice& device, std::uint32_t length);
    ~GLBufferObject();
    GLBufferObject(const GLBufferObject&) = delete;
    GLBufferObject& operator=(const GLBufferObject&) = delete;
    unsigned name() const { return name_; }
    void upload(const std::uint8_t* data, std::uint32_t offset, std::uint32_t size);

private:
    GLDevice& device_;
    unsigned name_ = 0;
};

class GLVertexBuffer final : public VertexBuffer {
public:
    GLVertexBuffer(GLDevice& device, std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, Pool pool);
    unsigned name() const { return object_.name(); }

protected:
    void uploaded(std::uint32_t offset, std::uint32_t size) override { object_.upload(data(), offset, size); }

private:
    GLBufferObject object_;
};

class GLIndexBuffer final : public IndexBuffer {
public:
    GLIndexBuffer(GLDevice& device, std::uint32_t length, std::uint32_t usage, Format format, Pool pool);
    unsigned name() const { return object_.name(); }

protected:
    void uploaded(std::uint32_t offset, std::uint32_t size) override { object_.upload(data(), offset, size); }

private:
    GLBufferObject object_;
};

} // namespace platform::gfx
