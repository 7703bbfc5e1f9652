/*
 * Carves blocks from chunks kept sorted by ascending free bytes, so the first that fits is the
 * tightest.
 */
#include "engine/core/ImmortalAllocator.h"

#include <algorithm>

namespace vx::detail {

std::size_t ImmortalCore::roundedSize(std::size_t bytes) noexcept {
    // 13 bytes become 16, and 0 becomes 8, so unused entries with 0 free bytes never match.
    return std::max<std::size_t>(8, (bytes + 7) & ~std::size_t{7});
}

void* ImmortalCore::allocateFromChunks(std::size_t bytes) noexcept {
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        Entry& entry = entries_[index];
        if (entry.freeBytes < bytes)
            continue;
        // Free space lies at the chunk's end: with 16000 of 16384 bytes free, the block starts at
        // offset 384.
        void* block = entry.chunk + (chunkSize_ - entry.freeBytes);
        entry.freeBytes -= static_cast<std::uint32_t>(bytes);
        // Only this entry shrank, so later ones are still in order.
        sortUpTo(index);
        return block;
    }
    return nullptr;
}

void* ImmortalCore::startChunk(void* chunk, std::size_t bytes) noexcept {
    entries_[0] = {static_cast<std::uint32_t>(chunkSize_ - bytes), static_cast<unsigned char*>(chunk)};
    sortUpTo(entries_.size() - 1);
    return chunk;
}

void ImmortalCore::sortUpTo(std::size_t last) noexcept {
    std::sort(entries_.begin(), entries_.begin() + last + 1,
              [](const Entry& a, const Entry& b) { return a.freeBytes < b.freeBytes; });
}

} // namespace vx::detail
