#pragma once
// Which storage a control block takes, chosen at compile time from its flavour and its whole size
// (counts and object together).
#include "engine/core/NormalStaticAllocator.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/TlsfAllocator.h"

#include <cstddef>
#include <type_traits>

namespace vx::detail {

// Blocks above this size take the system heap.
inline constexpr std::size_t counterTlsfLimit = 1024;

template <std::size_t BlockSize>
using MainThreadBlockAllocator = std::conditional_t<
    BlockSize <= 24, PoolStaticAllocator<24>,
    std::conditional_t<BlockSize <= 32, PoolStaticAllocator<32>,
                       std::conditional_t<BlockSize <= 40, PoolStaticAllocator<40>,
                                          std::conditional_t<BlockSize <= counterTlsfLimit,
                                                             TlsfStaticAllocator, NormalStaticAllocator>>>>;

// Atomic blocks may be released on a sound thread: they never use the main-thread allocators.
template <std::size_t BlockSize, int N>
using BlockAllocator = std::conditional_t<N == 0, MainThreadBlockAllocator<BlockSize>, NormalStaticAllocator>;

} // namespace vx::detail
