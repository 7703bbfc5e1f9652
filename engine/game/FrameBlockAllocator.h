#pragma once
// Static allocator for the per-frame graphics object: the general heap, with the block of the frame
// just ended kept for the next one. The object holds both full batches, so a fresh block each frame
// would grow the heap, fault its pages in while the batches fill, and hand them back at the end of
// the frame. Main thread only, like the frames.
#include <cstddef>
#include <new>

namespace vx::game {

class FrameBlockAllocator {
public:
    static constexpr std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static void* allocate(std::size_t bytes);
    static void deallocate(void* pointer, std::size_t bytes) noexcept;
};

} // namespace vx::game
