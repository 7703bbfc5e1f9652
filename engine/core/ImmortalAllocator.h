#pragma once
// Bump allocator whose blocks are never given back one by one: four chunks with their free bytes,
// served best fit; a request that fits none starts a new chunk and abandons the fullest one.
// Requests are rounded up to 8 bytes so that every block is 8-byte aligned. Main thread only.
#include "engine/core/NormalStaticAllocator.h"
#include "engine/core/ObjAllocatorToStaticAllocator.h"

#include <boost/noncopyable.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx {
namespace detail {

// The chunk table; the chunk source is left to ImmortalObjAllocatorImpl.
class ImmortalCore : boost::noncopyable {
public:
    struct Taken {
        void* memory;
        std::size_t bytes;
    };

    explicit ImmortalCore(std::size_t chunkSize) noexcept : chunkSize_(chunkSize) {}

    static std::size_t roundedSize(std::size_t bytes) noexcept;
    // A block from the chunk with the fewest free bytes that still has room, or null.
    void* allocateFromChunks(std::size_t bytes) noexcept;
    // Puts a new chunk in place of the fullest one and serves the request from its start.
    void* startChunk(void* chunk, std::size_t bytes) noexcept;

    // Everything taken from the source is remembered so that the allocator's own destruction, the
    // last thing the program does, can hand it back.
    void remember(void* memory, std::size_t bytes) { taken_.push_back({memory, bytes}); }
    const std::vector<Taken>& taken() const noexcept { return taken_; }

private:
    struct Entry {
        std::uint32_t freeBytes;
        unsigned char* chunk;
    };

    void sortUpTo(std::size_t last) noexcept;

    std::array<Entry, 4> entries_{};
    std::size_t chunkSize_;
    std::vector<Taken> taken_;
};

} // namespace detail

template <std::size_t ChunkSize, class ChunkSource>
class ImmortalObjAllocatorImpl : boost::noncopyable {
    static_assert(ChunkSize % 8 == 0, "rounded requests must fit a chunk exactly");

public:
    static constexpr std::size_t alignment = 8;

    ImmortalObjAllocatorImpl() = default;

    ~ImmortalObjAllocatorImpl() {
        for (const auto& [memory, bytes] : core_.taken())
            ChunkSource::deallocate(memory, bytes);
    }

    void* allocate(std::size_t bytes) {
        if (bytes >= ChunkSize)
            return take(bytes);
        bytes = detail::ImmortalCore::roundedSize(bytes);
        if (void* block = core_.allocateFromChunks(bytes))
            return block;
        return core_.startChunk(take(ChunkSize), bytes);
    }

private:
    void* take(std::size_t bytes) {
        void* memory = ChunkSource::allocate(bytes);
        core_.remember(memory, bytes);
        return memory;
    }

    detail::ImmortalCore core_{ChunkSize};
};

// The framework's immortal allocator: 16 KB chunks from the system heap.
using ImmortalStaticAllocator =
    ObjAllocatorToStaticAllocator<ImmortalObjAllocatorImpl<16384, NormalStaticAllocator>>;

} // namespace vx
