#pragma once
// Device resources: textures and vertex/index buffers. Each keeps its device alive, and the device
// counts the live default-pool ones, because Reset refuses to run while any of them exists.
// Binding a resource to the device does not hold it: its destruction unbinds it.
#include "platform/gfx/RefCounted.h"
#include "platform/gfx/Types.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

class DeviceBase;

class Resource : public RefCounted {
public:
    Pool pool() const { return pool_; }
    // Number for call traces; unique per device.
    std::uint32_t id() const { return id_; }
    DeviceBase& owner() const { return *device_; }

protected:
    Resource(DeviceBase& device, Pool pool);
    ~Resource() override;

private:
    Ref<DeviceBase> device_;
    Pool pool_;
    std::uint32_t id_;
};

struct TextureDesc {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t usage = 0;
    Format format = D3DFMT_A8R8G8B8;
    Pool pool = D3DPOOL_DEFAULT;
};

// One level of 32-bit ARGB texels. System-memory textures hold their pixels here and can be locked;
// default-pool ones live in the backend and are filled with Device::updateTexture.
class Texture : public Resource {
public:
    const TextureDesc& desc() const { return desc_; }
    std::uint32_t width() const { return desc_.width; }
    std::uint32_t height() const { return desc_.height; }

    HResult lockRect(std::uint32_t level, LockedRect& locked, std::uint32_t flags);
    HResult unlockRect(std::uint32_t level);
    bool locked() const { return locked_; }
    // Texels of a system-memory texture, rows top first; empty for the default pool.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    Texture(DeviceBase& device, const TextureDesc& desc);

protected:
    friend class DeviceBase;
    // Default pool: receives the texels of an updateTexture.
    virtual void upload(const std::uint32_t* /*texels*/) {}

private:
    TextureDesc desc_;
    std::vector<std::uint32_t> pixels_;
    bool locked_ = false;
};

// Storage of a vertex or index buffer; the CPU copy is what lock hands out, unlock passes the
// written range on to the backend.
class Buffer : public Resource {
public:
    std::uint32_t length() const { return static_cast<std::uint32_t>(data_.size()); }
    std::uint32_t usage() const { return usage_; }
    const std::uint8_t* data() const { return data_.data(); }
    bool locked() const { return locked_; }

    // offset 0 and size 0 lock the whole buffer.
    HResult lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags);
    HResult unlock();

protected:
    Buffer(DeviceBase& device, std::uint32_t length, std::uint32_t usage, Pool pool);
    virtual void uploaded(std::uint32_t /*offset*/, std::uint32_t /*size*/) {}

private:
    std::vector<std::uint8_t> data_;
    std::uint32_t usage_;
    bool locked_ = false;
    std::uint32_t lockOffset_ = 0;
    std::uint32_t lockSize_ = 0;
};

class VertexBuffer : public Buffer {
public:
    VertexBuffer(DeviceBase& device, std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, Pool pool)
        : Buffer(device, length, usage, pool), fvf_(fvf) {}
    std::uint32_t fvf() const { return fvf_; }

private:
    std::uint32_t fvf_;
};

class IndexBuffer : public Buffer {
public:
    IndexBuffer(DeviceBase& device, std::uint32_t length, std::uint32_t usage, Format format, Pool pool)
        : Buffer(device, length, usage, pool), format_(format) {}
    Format format() const { return format_; }
    std::uint32_t indexSize() const { return format_ == D3DFMT_INDEX32 ? 4 : 2; }

private:
    Format format_;
};

} // namespace platform::gfx
