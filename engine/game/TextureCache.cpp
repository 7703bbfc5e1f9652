/*
 * Hands out file textures by name and counts their uses. getOrLoad adds a use and release takes
 * one away; acquire ties the two together through the pointer's deleter. byName_ owns the
 * textures, while byTexture_ leads back from an object to its name.
 */
#include "engine/game/TextureCache.h"

#include "engine/game/GraphicManager.h"

namespace vx::game {
namespace {

// The counted pointer's deleter: the texture goes back to the cache instead of being deleted.
struct ReleaseToCache {
    void operator()(FileTexture* texture) const { TextureCache::instance().release(texture->name()); }
};

} // namespace

TextureCache::TextureCache() {
    // Made first so that the device outlives the textures.
    GraphicManager::instance();
}

FileTexture* TextureCache::getOrLoad(const WString& name) {
    if (const auto found = byName_.find(name); found != byName_.end()) {
        ++found->second.useCount;
        return found->second.texture;
    }
    auto* texture = new FileTexture(name.c_str());
    byName_.emplace(name, Entry{texture, 1});
    // A texture without a picture still stays in byName_, so further requests share it instead of
    // loading again.
    if (texture->hasPicture()) {
        byTexture_.emplace(texture, texture);
    }
    return texture;
}

SharedPtr<FileTexture> TextureCache::acquire(const WString& name) {
    return SharedPtr<FileTexture>(getOrLoad(name), ReleaseToCache{});
}

void TextureCache::release(std::u16string_view name) {
    const auto found = byName_.find(name);
    if (found == byName_.end() || --found->second.useCount > 0) {
        return;
    }
    // Both entries go before the delete. The name passed in may belong to the texture, and it is
    // not read after the lookup.
    FileTexture* texture = found->second.texture;
    byTexture_.erase(texture);
    byName_.erase(found);
    delete texture;
}

void TextureCache::releaseByTexture(const Texture* texture) {
    const auto found = byTexture_.find(texture);
    if (found != byTexture_.end()) {
        release(found->second->name());
    }
}

int TextureCache::useCount(std::u16string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? 0 : found->second.useCount;
}

} // namespace vx::game
