#pragma once
// Standard-container allocator for node containers (lists, maps): each node comes from the smallest
// pool whose slots hold it, or from the chunk source itself when no pool is large enough.
// Stateless; main thread only.
#include "engine/core/ObjAllocatorToStaticAllocator.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/TlsfAllocator.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vx {
namespace detail {

// The slot size of the smallest node pool that holds `bytes`, or 0 when none does.
constexpr std::size_t nodePoolSlot(std::size_t bytes) noexcept {
    for (std::size_t slot : {16, 24, 32, 40, 48}) {
        if (bytes <= slot)
            return slot;
    }
    return 0;
}

template <std::size_t Bytes, std::uint32_t SlotsPerChunk, class ChunkSource,
          std::size_t Slot = nodePoolSlot(Bytes)>
struct NodeAllocatorChoice {
    using type = ObjAllocatorToStaticAllocator<PoolObjAllocatorImpl<Slot, SlotsPerChunk, ChunkSource>>;
};

template <std::size_t Bytes, std::uint32_t SlotsPerChunk, class ChunkSource>
struct NodeAllocatorChoice<Bytes, SlotsPerChunk, ChunkSource, 0> {
    using type = ChunkSource;
};

template <std::size_t Bytes, std::uint32_t SlotsPerChunk, class ChunkSource>
using NodeAllocator = typename NodeAllocatorChoice<Bytes, SlotsPerChunk, ChunkSource>::type;

} // namespace detail

template <class T, std::uint32_t SlotsPerChunk = 64, class ChunkSource = TlsfStaticAllocator>
class PoolAllocatorForSTL {
    using Node = detail::NodeAllocator<sizeof(T), SlotsPerChunk, ChunkSource>;
    static_assert(alignof(T) <= Node::alignment, "the allocator cannot align this type");

public:
    using value_type = T;
    using is_always_equal = std::true_type;
    template <class U>
    struct rebind {
        using other = PoolAllocatorForSTL<U, SlotsPerChunk, ChunkSource>;
    };

    constexpr PoolAllocatorForSTL() noexcept = default;
    template <class U>
    constexpr PoolAllocatorForSTL(const PoolAllocatorForSTL<U, SlotsPerChunk, ChunkSource>&) noexcept {}

    // Node containers ask for one element at a time; anything else goes to the chunk source.
    T* allocate(std::size_t count) {
        if (count == 1)
            return static_cast<T*>(Node::allocate(sizeof(T)));
        return static_cast<T*>(ChunkSource::allocate(count * sizeof(T)));
    }

    void deallocate(T* pointer, std::size_t count) noexcept {
        if (count == 1)
            Node::deallocate(pointer, sizeof(T));
        else
            ChunkSource::deallocate(pointer, count * sizeof(T));
    }

    template <class U>
    constexpr bool operator==(const PoolAllocatorForSTL<U, SlotsPerChunk, ChunkSource>&) const noexcept {
        return true;
    }
};

} // namespace vx
