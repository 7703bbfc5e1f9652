/*
 * Implements the lifetime of device resources and the lock and unlock protocol on their CPU
 * copies. A resource registers with its device when constructed and reports back when destroyed.
 * Lock and unlock calls go first to the device's intercept, whose answer ends the call before
 * anything is checked or changed. After that, a flag allows one lock at a time, and unlocking a
 * buffer passes the locked range to the uploaded hook.
 */
#include "platform/gfx/Resources.h"

#include "platform/gfx/DeviceBase.h"

namespace platform::gfx {

Resource::Resource(DeviceBase& device, Pool pool)
    : device_(Ref<DeviceBase>::share(&device)), pool_(pool), id_(device.resourceCreated(pool)) {}

// The device reference is a member, released only after this body, so the device still exists here
// even if this resource held the last reference. Derived parts are already destroyed, leaving only
// the Resource members usable.
Resource::~Resource() {
    device_->resourceDestroyed(*this);
}

// ---- Texture -------------------------------------------------------------------------------------------

Texture::Texture(DeviceBase& device, const TextureDesc& desc) : Resource(device, desc.pool), desc_(desc) {
    if (desc.pool == D3DPOOL_SYSTEMMEM) {
        pixels_.assign(std::size_t{desc.width} * desc.height, 0u);
    }
}

HResult Texture::lockRect(std::uint32_t level, LockedRect& locked, std::uint32_t flags) {
    if (auto result = owner().intercept(DeviceCall{DeviceOp::LockRect, {id(), level, flags}, 3, {}})) {
        return *result;
    }
    if (level != 0 || locked_ || pool() != D3DPOOL_SYSTEMMEM) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = true;
    // Pitch is in bytes, four per texel with no row padding: a width of 256 gives 1024.
    locked.pitch = static_cast<std::int32_t>(desc_.width * 4);
    locked.bits = pixels_.data();
    return D3D_OK;
}

HResult Texture::unlockRect(std::uint32_t level) {
    if (auto result = owner().intercept(DeviceCall{DeviceOp::UnlockRect, {id(), level}, 2, {}})) {
        return *result;
    }
    if (level != 0 || !locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    return D3D_OK;
}

// ---- Buffer --------------------------------------------------------------------------------------------

Buffer::Buffer(DeviceBase& device, std::uint32_t length, std::uint32_t usage, Pool pool)
    : Resource(device, pool), data_(length, 0), usage_(usage) {}

HResult Buffer::lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) {
    if (auto result = owner().intercept(DeviceCall{DeviceOp::Lock, {id(), offset, size, flags}, 4, {}})) {
        return *result;
    }
    // An empty buffer still has size 0 after this and is rejected below, as is size 0 at a nonzero
    // offset.
    if (offset == 0 && size == 0) {
        size = length();
    }
    // The sum is taken in 64 bits because it could wrap in 32: offset 16 with size 0xFFFFFFF8
    // would come out as 8 and pass.
    if (data == nullptr || locked_ || size == 0 || std::uint64_t{offset} + size > length()) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = true;
    lockOffset_ = offset;
    lockSize_ = size;
    *data = data_.data() + offset;
    return D3D_OK;
}

HResult Buffer::unlock() {
    // Gathered before the intercept so that it sees the bytes the caller wrote; empty when nothing
    // is locked.
    const std::span<const std::uint8_t> written =
        locked_ ? std::span<const std::uint8_t>{data_.data() + lockOffset_, lockSize_}
                : std::span<const std::uint8_t>{};
    if (auto result = owner().intercept(DeviceCall{DeviceOp::Unlock, {id()}, 1, written})) {
        return *result;
    }
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    // Covers the whole locked range, whether or not the caller wrote all of it.
    uploaded(lockOffset_, lockSize_);
    return D3D_OK;
}

} // namespace platform::gfx
