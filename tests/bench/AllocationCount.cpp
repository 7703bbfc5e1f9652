// Replacement global operators new and delete over malloc and free that count every allocation
// on the thread that asks for it.
#include "tests/bench/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

// One counter per thread keeps other threads' allocations out of a measurement and needs no
// atomics. It starts from a constant, so it is ready for allocations made by static initialisers.
thread_local std::uint64_t allocationCount = 0;

// Returns null on failure and leaves the reaction to the caller. The count goes up before the
// attempt, so failed attempts are included.
void* allocate(std::size_t bytes, std::size_t alignment) noexcept {
    ++allocationCount;
    // malloc(0) may return null, which allocateOrThrow would take for a lack of memory.
    if (bytes == 0) {
        bytes = 1;
    }
    // malloc already meets the default alignment; the plain forms pass 0 and so end up here too.
    // Beyond it the size is rounded up: 100 bytes at alignment 64 become 128.
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        return std::malloc(bytes);
    }
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

// The throwing forms follow the standard contract: ask the new handler, or fail with bad_alloc.
void* allocateOrThrow(std::size_t bytes, std::size_t alignment) {
    // Each pass is a fresh attempt and is counted as one.
    for (;;) {
        if (void* memory = allocate(bytes, alignment)) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        // A handler that returns is expected to have made memory available; otherwise it throws or
        // ends the program.
        handler();
    }
}

std::size_t valueOf(std::align_val_t alignment) noexcept {
    return static_cast<std::size_t>(alignment);
}

} // namespace

namespace bench {

// The count is never reset, so callers subtract an earlier reading.
std::uint64_t allocationsOnThisThread() noexcept {
    return allocationCount;
}

} // namespace bench

void* operator new(std::size_t bytes) {
    return allocateOrThrow(bytes, 0);
}
void* operator new[](std::size_t bytes) {
    return allocateOrThrow(bytes, 0);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return allocateOrThrow(bytes, valueOf(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return allocateOrThrow(bytes, valueOf(alignment));
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return allocate(bytes, 0);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return allocate(bytes, 0);
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(bytes, valueOf(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(bytes, valueOf(alignment));
}

// free takes blocks from both malloc and aligned_alloc, so every form of delete can ignore the
// size and alignment it is given.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
// The nothrow forms of delete are called by a nothrow new expression whose constructor throws.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
