/*
 * Feeds the effect runtime from the asset archive and the texture cache. Effect files are copied
 * into heap buffers that come back through unload; textures are borrowed from the cache, and
 * handedOut_ maps each device texture to its cache entry, since the runtime returns only the
 * device texture. While holding_ is set, returned textures collect in held_ and reach the cache in
 * releaseHeld.
 */
#include "engine/game/EffectLoaders.h"

#include "engine/core/ArcInStream.h"
#include "engine/game/TextureCache.h"

#include <limits>
#include <memory>

namespace vx::game::detail {

// ---- effect files

bool FileEffectLoader::load(const char16_t* path, void*& data, std::int32_t& size) {
    data = nullptr;
    size = 0;
    ArcInStream stream{WString(path)};
    if (!stream.isOpen() || stream.size() > std::uint32_t{std::numeric_limits<std::int32_t>::max()}) {
        return false;
    }
    auto bytes = std::make_unique<std::uint8_t[]>(stream.size());
    // The size reported is what read returned, not what was asked for.
    size = static_cast<std::int32_t>(stream.read(bytes.get(), stream.size()));
    data = bytes.release();
    return true;
}

void FileEffectLoader::unload(void* data, std::int32_t /*size*/) {
    delete[] static_cast<std::uint8_t*>(data);
}

// ---- textures

FileTextureLoader::~FileTextureLoader() {
    releaseHeld();
}

platform::fx::TextureRef FileTextureLoader::load(const char16_t* path) {
    FileTexture* texture = TextureCache::instance().getOrLoad(WString(path));
    platform::gfx::Texture* deviceTexture = texture->deviceTexture();
    if (deviceTexture == nullptr) {
        giveBack(texture);
        return nullptr;
    }
    auto found = handedOut_.find(deviceTexture);
    if (found == handedOut_.end()) {
        // The record holds a share of the device texture, so the address used as key cannot pass
        // to another object while it is listed.
        found = handedOut_
                    .emplace(deviceTexture,
                             HandedOut{platform::gfx::Ref<platform::gfx::Texture>::share(deviceTexture),
                                       texture, 0})
                    .first;
    }
    ++found->second.loads;
    return deviceTexture;
}

void FileTextureLoader::unload(platform::fx::TextureRef deviceTexture) {
    const auto found = handedOut_.find(deviceTexture);
    if (found == handedOut_.end()) {
        return;
    }
    // Copied out before the erase, which destroys the record. Two loads of one texture need two
    // unloads: each gives back one use, and the second also removes the record.
    FileTexture* texture = found->second.texture;
    if (--found->second.loads == 0) {
        handedOut_.erase(found);
    }
    giveBack(texture);
}

void FileTextureLoader::giveBack(FileTexture* texture) {
    if (holding_) {
        held_.push_back(texture);
        return;
    }
    // Only textures with a picture are listed by texture object.
    TextureCache& cache = TextureCache::instance();
    if (texture->hasPicture()) {
        cache.releaseByTexture(texture);
    } else {
        cache.release(texture->name());
    }
}

void FileTextureLoader::releaseHeld() {
    // Cleared first, or giveBack would put the textures back into held_ instead of releasing them.
    holding_ = false;
    auto held = std::move(held_);
    held_.clear();
    for (FileTexture* texture : held) {
        giveBack(texture);
    }
}

} // namespace vx::game::detail
