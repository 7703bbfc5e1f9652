/*
 * Runs a pool of equal slots: free slots are stacked inside their chunk, and chunks with a free
 * slot form a list between two sentinels. A full chunk leaves the list and returns with its first
 * release. Fetching and freeing chunk memory is the caller's part, prompted by a null from
 * allocate or a chunk from release.
 */
#include "engine/core/PoolAllocator.h"

namespace vx::detail {

PoolCore::PoolCore(std::size_t slotSize, std::uint32_t slotsPerChunk) noexcept
    : slotStride_(sizeof(Slot) + slotSize),
      slotsPerChunk_(slotsPerChunk), head_{&tail_, nullptr, nullptr, 0}, tail_{nullptr, &head_, nullptr, 0} {}

std::size_t PoolCore::chunkBytes() const noexcept {
    // With 8-byte pointers, 64 slots of 16 bytes take 32 + 64 * (16 + 16) = 2080 bytes.
    return sizeof(Chunk) + slotsPerChunk_ * slotStride_;
}

PoolCore::Slot* PoolCore::slotAt(Chunk* chunk, std::uint32_t index) const noexcept {
    auto* first = reinterpret_cast<unsigned char*>(chunk + 1);
    return reinterpret_cast<Slot*>(first + index * slotStride_);
}

void* PoolCore::allocate() noexcept {
    Chunk* chunk = head_.next;
    if (chunk == &tail_) {
        chunk = cached_;
        if (chunk == nullptr)
            return nullptr;
        // A cached chunk still has all its slots stacked, so it is listed again without a new
        // layout.
        cached_ = chunk->next;
        --cachedCount_;
        pushFront(chunk);
    }
    return pop(chunk);
}

// Slot 0 goes out at once; slots 1 and up are stacked with the last one on top.
void* PoolCore::startChunk(void* memory) noexcept {
    auto* chunk = static_cast<Chunk*>(memory);
    Slot* top = nullptr;
    for (std::uint32_t index = 1; index < slotsPerChunk_; ++index) {
        Slot* slot = slotAt(chunk, index);
        slot->owner = chunk;
        slot->link = top;
        top = slot;
    }
    Slot* first = slotAt(chunk, 0);
    first->owner = chunk;
    first->link = nullptr;
    chunk->top = top;
    chunk->freeSlots = slotsPerChunk_ - 1;
    pushFront(chunk);
    return first + 1;
}

void* PoolCore::pop(Chunk* chunk) noexcept {
    Slot* slot = chunk->top;
    chunk->top = slot->link;
    if (--chunk->freeSlots == 0) {
        // unlink is static and leaves listCount_ to its callers.
        unlink(chunk);
        --listCount_;
    }
    return slot + 1;
}

void* PoolCore::release(void* payload) noexcept {
    Slot* slot = static_cast<Slot*>(payload) - 1;
    Chunk* chunk = slot->owner;
    slot->link = chunk->top;
    chunk->top = slot;
    if (chunk->freeSlots++ == 0) {
        // A chunk that stops being full goes to the front, so this very slot is handed out next.
        pushFront(chunk);
        // With two or more slots to a chunk, one release cannot turn a full chunk into an empty
        // one.
        return nullptr;
    }
    if (chunk->freeSlots < slotsPerChunk_)
        return nullptr;
    unlink(chunk);
    --listCount_;
    return retire(chunk);
}

void* PoolCore::retire(Chunk* chunk) noexcept {
    if (cachedCount_ == maxCached)
        return chunk;
    // Only next is reused here; the slot stack and freeSlots must stay intact for allocate.
    chunk->next = cached_;
    cached_ = chunk;
    ++cachedCount_;
    return nullptr;
}

void* PoolCore::takeCached() noexcept {
    Chunk* chunk = cached_;
    if (chunk != nullptr) {
        cached_ = chunk->next;
        --cachedCount_;
    }
    return chunk;
}

void PoolCore::pushFront(Chunk* chunk) noexcept {
    chunk->next = head_.next;
    chunk->prev = &head_;
    head_.next->prev = chunk;
    head_.next = chunk;
    ++listCount_;
}

void PoolCore::unlink(Chunk* chunk) noexcept {
    chunk->prev->next = chunk->next;
    chunk->next->prev = chunk->prev;
}

} // namespace vx::detail
