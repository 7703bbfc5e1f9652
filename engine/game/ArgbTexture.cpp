/*
 * Puts a picture of 32-bit pixels into a device texture. setSize must come first: it records the
 * used size and the size the device's capabilities call for, and upload creates a texture of the
 * latter. The pixels go through a cached staging texture of the same allocated size, because a
 * default-pool texture without dynamic usage cannot be locked. onLost drops the device texture,
 * and a later upload builds a new one.
 */
#include "engine/game/ArgbTexture.h"

#include "engine/core/ErrorHandler.h"
#include "engine/game/DeviceObject.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/StagingTextureCache.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace vx::game {

using namespace platform::gfx;

namespace {

// Copies the used rectangle into the locked staging surface: one block when the rows line up.
void copyRows(const std::uint32_t* pixels, std::uint32_t stride, std::uint32_t width, std::uint32_t height,
              const LockedRect& locked) {
    auto* destination = static_cast<std::uint8_t*>(locked.bits);
    const std::size_t sourcePitch = std::size_t{stride} * 4;
    // Equal pitches allow one copy, which includes any pixels past width in each row. A stride of
    // 300 pixels is 1200 bytes, so a locked pitch of 1280 takes the row loop instead, which copies
    // only width pixels.
    if (sourcePitch == static_cast<std::size_t>(locked.pitch)) {
        std::memcpy(destination, pixels, sourcePitch * height);
        return;
    }
    const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
    for (std::uint32_t row = 0; row < height; ++row) {
        std::memcpy(destination, source, std::size_t{width} * 4);
        source += sourcePitch;
        destination += locked.pitch;
    }
}

// Fills the staging texture of the given size with the picture.
void fillStaging(platform::gfx::Texture& staging, const std::uint32_t* pixels, std::uint32_t stride,
                 std::uint32_t width, std::uint32_t height) {
    LockedRect locked;
    if (failed(staging.lockRect(0, locked, D3DLOCK_DISCARD))) {
        fatalError(u"テクスチャのロックに失敗しました。");
    }
    copyRows(pixels, stride, width, height, locked);
    if (failed(staging.unlockRect(0))) {
        fatalError(u"テクスチャのアンロックに失敗しました。");
    }
}

} // namespace

TextureSize ArgbTexture::allocatedSize(std::uint32_t width, std::uint32_t height, std::uint32_t textureCaps) {
    TextureSize size{width, height};
    // 300 by 200 becomes 512 by 256 here, then 512 by 512 if the device also wants squares.
    // Rounding first means the larger side is already a power of two.
    if ((textureCaps & D3DPTEXTURECAPS_POW2) != 0) {
        size = {std::bit_ceil(width), std::bit_ceil(height)};
    }
    if ((textureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0 && size.width != size.height) {
        size.width = size.height = std::max(size.width, size.height);
    }
    return size;
}

void ArgbTexture::setSize(std::uint32_t width, std::uint32_t height) {
    const TextureSize allocated = allocatedSize(width, height, GraphicManager::instance().caps().textureCaps);
    usedWidth_ = width;
    usedHeight_ = height;
    allocatedWidth_ = allocated.width;
    allocatedHeight_ = allocated.height;
    sizeSet_ = true;
}

void ArgbTexture::upload(const std::uint32_t* pixels, [[maybe_unused]] std::uint32_t pixelCount,
                         std::uint32_t stride) {
    assert(sizeSet_ && stride >= usedWidth_);
    // The product is taken in 64 bits because a 32-bit one could wrap and pass the test.
    assert(std::uint64_t{stride} * usedHeight_ <= pixelCount);
    GraphicManager& manager = GraphicManager::instance();
    // While the device is lost, the call leaves deviceTexture_ as it was.
    if (manager.deviceLost()) {
        return;
    }
    platform::gfx::Texture* created = nullptr;
    if (failed(manager.device()->createTexture(allocatedWidth_, allocatedHeight_, 1, 0, D3DFMT_A8R8G8B8,
                                               D3DPOOL_DEFAULT, &created)) ||
        created == nullptr) {
        fatalError(u"テクスチャの作成に失敗しました。");
    }
    SharedPtr<platform::gfx::Texture> texture = adoptDeviceObject(created);
    platform::gfx::Texture* staging = StagingTextureCache::instance().get(allocatedWidth_, allocatedHeight_);
    fillStaging(*staging, pixels, stride, usedWidth_, usedHeight_);
    if (failed(manager.device()->updateTexture(staging, texture.get()))) {
        fatalError(u"テクスチャの更新に失敗しました。");
    }
    // The former texture is held until the new one has been filled.
    deviceTexture_ = std::move(texture);
}

void ArgbTexture::onLost() {
    // Direct3D 9 cannot reset a device while default-pool textures are alive, so this reference
    // has to go first.
    deviceTexture_.reset();
}

} // namespace vx::game
