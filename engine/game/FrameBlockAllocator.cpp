/*
 * Holds at most one released block and hands it out again for a request of exactly the same size;
 * other requests go to the global operator new.
 */
#include "engine/game/FrameBlockAllocator.h"

namespace vx::game {
namespace {

// The one block kept between frames; given back at exit.
struct SpareBlock {
    void* block = nullptr;
    std::size_t bytes = 0;

    SpareBlock() = default;
    SpareBlock(const SpareBlock&) = delete;
    SpareBlock& operator=(const SpareBlock&) = delete;
    ~SpareBlock() {
        if (block != nullptr) {
            ::operator delete(block, bytes);
        }
    }
};

SpareBlock& spare() {
    static SpareBlock instance;
    return instance;
}

} // namespace

void* FrameBlockAllocator::allocate(std::size_t bytes) {
    SpareBlock& kept = spare();
    if (kept.block != nullptr && kept.bytes == bytes) {
        void* block = kept.block;
        // Emptying the slot passes ownership to the caller, so a second allocation before the next
        // release goes to the heap. kept.bytes keeps its old value, which counts only while block
        // is set.
        kept.block = nullptr;
        return block;
    }
    return ::operator new(bytes);
}

void FrameBlockAllocator::deallocate(void* pointer, std::size_t bytes) noexcept {
    SpareBlock& kept = spare();
    if (kept.block == nullptr) {
        kept.block = pointer;
        kept.bytes = bytes;
        return;
    }
    ::operator delete(pointer, bytes);
}

} // namespace vx::game
