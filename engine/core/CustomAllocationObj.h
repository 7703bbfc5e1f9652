#pragma once
// Empty base that routes a class's new and delete through a static allocator.
#include <cstddef>

namespace vx {

template <class Block, class Allocator>
class CustomAllocationObj {
public:
    static void* operator new(std::size_t bytes) {
        static_assert(alignof(Block) <= Allocator::alignment, "the allocator cannot align this block");
        return Allocator::allocate(bytes);
    }
    // Sized delete: the allocators need the byte count back (virtual destructors pass the dynamic size).
    static void operator delete(void* pointer, std::size_t bytes) noexcept {
        Allocator::deallocate(pointer, bytes);
    }
};

} // namespace vx
