#pragma once
// Static allocator over the system heap. Thread-safe: the only storage that blocks shared
// with the sound threads may use.
#include <cstddef>
#include <new>

namespace vx {

class NormalStaticAllocator {
public:
    static constexpr std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static void* allocate(std::size_t bytes) { return ::operator new(bytes); }
    static void deallocate(void* pointer, std::size_t bytes) noexcept { ::operator delete(pointer, bytes); }
};

} // namespace vx
