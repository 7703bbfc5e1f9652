/*
 * Passes requests on to the global heap and keeps a map from each live address to its byte count.
 * One mutex guards the map and the counters.
 */
#include "tests/support/CountingAllocator.h"

#include <new>

namespace vx::test {

void* AllocationCounter::allocate(std::size_t bytes) {
    // Allocated before anything is recorded, so a throwing new leaves the counts unchanged.
    void* pointer = ::operator new(bytes);
    std::lock_guard lock(mutex_);
    live_.emplace(pointer, bytes);
    ++allocations_;
    return pointer;
}

void AllocationCounter::deallocate(void* pointer, std::size_t bytes) {
    {
        std::lock_guard lock(mutex_);
        ++deallocations_;
        const auto found = live_.find(pointer);
        if (found == live_.end() || found->second != bytes) {
            // The block isn't released, and one given back with the wrong size stays listed as
            // live.
            ++mismatches_;
            return;
        }
        // Erased before the release: afterwards another thread could receive the same address
        // while the old entry still stood.
        live_.erase(found);
    }
    ::operator delete(pointer, bytes);
}

std::size_t AllocationCounter::liveCount() const {
    std::lock_guard lock(mutex_);
    return live_.size();
}

std::size_t AllocationCounter::liveCount(std::size_t bytes) const {
    // Takes no lock itself, because liveBlocks locks the non-recursive mutex.
    return liveBlocks(bytes).size();
}

std::size_t AllocationCounter::allocations() const {
    std::lock_guard lock(mutex_);
    return allocations_;
}

std::size_t AllocationCounter::deallocations() const {
    std::lock_guard lock(mutex_);
    return deallocations_;
}

std::size_t AllocationCounter::mismatches() const {
    std::lock_guard lock(mutex_);
    return mismatches_;
}

std::vector<void*> AllocationCounter::liveBlocks(std::size_t bytes) const {
    std::lock_guard lock(mutex_);
    std::vector<void*> blocks;
    for (const auto& [pointer, size] : live_) {
        if (size == bytes)
            blocks.push_back(pointer);
    }
    return blocks;
}

} // namespace vx::test
