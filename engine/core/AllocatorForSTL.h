#pragma once
// Standard-container allocator over the TLSF facade, for containers whose allocations vary in size
// (strings, vectors, hash tables). Stateless; main thread only.
#include "engine/core/TlsfAllocator.h"

#include <cstddef>
#include <type_traits>

namespace vx {

template <class T, class StaticAllocator = TlsfStaticAllocator>
class AllocatorForSTL {
    static_assert(alignof(T) <= StaticAllocator::alignment, "the allocator cannot align this type");

public:
    using value_type = T;
    using is_always_equal = std::true_type;

    constexpr AllocatorForSTL() noexcept = default;
    template <class U>
    constexpr AllocatorForSTL(const AllocatorForSTL<U, StaticAllocator>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(StaticAllocator::allocate(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t count) noexcept {
        StaticAllocator::deallocate(pointer, count * sizeof(T));
    }

    template <class U>
    constexpr bool operator==(const AllocatorForSTL<U, StaticAllocator>&) const noexcept {
        return true;
    }
};

} // namespace vx
