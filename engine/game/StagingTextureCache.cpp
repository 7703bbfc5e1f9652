/*
 * Finds a texture by its exact size in a table of 16 slots kept in order of last use, and makes
 * one when the size is missing. A hit moves to the front; a miss gives up the last slot's texture
 * and puts the new one in front. The mutex covers the table, and the destructor releases the
 * references still held.
 */
#include "engine/game/StagingTextureCache.h"

#include "engine/core/ErrorHandler.h"
#include "engine/game/GraphicManager.h"

#include <algorithm>

namespace vx::game {

using namespace platform::gfx;

StagingTextureCache::~StagingTextureCache() {
    for (Entry& entry : entries_) {
        if (entry.texture != nullptr) {
            entry.texture->release();
        }
    }
}

void StagingTextureCache::moveToFront(std::size_t position, const Entry& entry) {
    std::copy_backward(entries_.begin(), entries_.begin() + position, entries_.begin() + position + 1);
    entries_[0] = entry;
}

platform::gfx::Texture* StagingTextureCache::get(std::uint32_t width, std::uint32_t height) {
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].width == width && entries_[i].height == height && entries_[i].texture != nullptr) {
            // A copy, since moveToFront shifts the slots and would overwrite the entry that a
            // reference points to.
            const Entry hit = entries_[i];
            moveToFront(i, hit);
            return hit.texture;
        }
    }
    Entry& last = entries_.back();
    if (last.texture != nullptr) {
        last.texture->release();
        last = Entry{};
    }
    platform::gfx::Texture* created = nullptr;
    if (failed(GraphicManager::instance().device()->createTexture(
            width, height, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &created)) ||
        created == nullptr) {
        fatalError(u"テクスチャの作成に失敗しました。");
    }
    moveToFront(entries_.size() - 1, Entry{created, width, height});
    return created;
}

} // namespace vx::game
