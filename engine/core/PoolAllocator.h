#pragma once
// Fixed-size pools: chunks of slots taken from a static chunk source (the TLSF facade), a list of the
// chunks with free slots, and up to two wholly free chunks kept for reuse. Main thread only.
#include "engine/core/ObjAllocatorToStaticAllocator.h"
#include "engine/core/TlsfAllocator.h"

#include <boost/noncopyable.hpp>

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace vx {
namespace detail {

// The chunk and slot bookkeeping of one pool; the chunk source is left to PoolObjAllocatorImpl.
class PoolCore : boost::noncopyable {
public:
    static constexpr int maxCached = 2;

    PoolCore(std::size_t slotSize, std::uint32_t slotsPerChunk) noexcept;

    std::size_t chunkBytes() const noexcept;
    // A slot from the listed or the cached chunks, or null when a new chunk is needed.
    void* allocate() noexcept;
    // Lays out a new chunk, makes it the only listed chunk and returns its first slot.
    void* startChunk(void* memory) noexcept;
    // Frees a slot; returns a chunk the caller must give back to its source, or null.
    void* release(void* payload) noexcept;
    // A cached empty chunk to give back at teardown, or null.
    void* takeCached() noexcept;

    int listCount() const noexcept { return listCount_; }
    int cachedCount() const noexcept { return cachedCount_; }

private:
    struct Slot;
    struct Chunk {
        Chunk* next;
        Chunk* prev;
        Slot* top;
        std::uint32_t freeSlots;
    };
    struct Slot {
        Slot* link;
        Chunk* owner;
    };

    Slot* slotAt(Chunk* chunk, std::uint32_t index) const noexcept;
    void* pop(Chunk* chunk) noexcept;
    void pushFront(Chunk* chunk) noexcept;
    static void unlink(Chunk* chunk) noexcept;
    void* retire(Chunk* chunk) noexcept;

    std::size_t slotStride_;
    std::uint32_t slotsPerChunk_;
    Chunk* cached_ = nullptr;
    Chunk head_;
    Chunk tail_;
    int listCount_ = 0;
    int cachedCount_ = 0;
};

} // namespace detail

// A pool of SlotSize-byte slots, SlotsPerChunk to a chunk, chunks from ChunkSource.
template <std::size_t SlotSize, std::uint32_t SlotsPerChunk, class ChunkSource>
class PoolObjAllocatorImpl : boost::noncopyable {
    static_assert(SlotSize >= 8 && SlotSize % 8 == 0, "slots keep their payloads 8-byte aligned");
    static_assert(SlotsPerChunk >= 2, "a new chunk must keep free slots after handing out its first");

public:
    static constexpr std::size_t slotSize = SlotSize;
    static constexpr std::size_t alignment = 8;

    PoolObjAllocatorImpl() : core_(SlotSize, SlotsPerChunk) {
        // The chunk source's object must exist first, so that the registry destroys it after this pool.
        if constexpr (detail::HasAllocatorInstance<ChunkSource>)
            ChunkSource::instance();
    }

    // Gives the cached empty chunks back; chunks that still hold slots stay where they are.
    ~PoolObjAllocatorImpl() {
        while (void* chunk = core_.takeCached())
            ChunkSource::deallocate(chunk, core_.chunkBytes());
    }

    void* allocate(std::size_t bytes = SlotSize) {
        assert(bytes <= SlotSize);
        (void)bytes;
        if (void* slot = core_.allocate())
            return slot;
        return core_.startChunk(ChunkSource::allocate(core_.chunkBytes()));
    }

    void deallocate(void* payload, std::size_t = SlotSize) noexcept {
        if (void* chunk = core_.release(payload))
            ChunkSource::deallocate(chunk, core_.chunkBytes());
    }

    std::size_t chunkBytes() const noexcept { return core_.chunkBytes(); }
    int listCount() const noexcept { return core_.listCount(); }
    int cachedCount() const noexcept { return core_.cachedCount(); }

private:
    detail::PoolCore core_;
};

// The framework's pools of 16, 24, 32, 40 and 48-byte slots, 64 to a chunk, chunks from the TLSF.
template <std::size_t SlotSize>
using PoolStaticAllocator =
    ObjAllocatorToStaticAllocator<PoolObjAllocatorImpl<SlotSize, 64, TlsfStaticAllocator>>;

} // namespace vx
