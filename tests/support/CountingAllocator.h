#pragma once
// A static allocator over the system heap that counts and remembers what it hands out, so that
// allocator tests can count areas and chunks and find every area a TLSF took. Thread-safe.
#include <boost/noncopyable.hpp>

#include <cstddef>
#include <map>
#include <mutex>
#include <vector>

namespace vx::test {

class AllocationCounter : boost::noncopyable {
public:
    void* allocate(std::size_t bytes);
    // Counts a release of a pointer it did not hand out, or with another byte count, as a mismatch.
    void deallocate(void* pointer, std::size_t bytes);

    std::size_t liveCount() const;
    std::size_t liveCount(std::size_t bytes) const;
    std::size_t allocations() const;
    std::size_t deallocations() const;
    std::size_t mismatches() const;
    // The live blocks of exactly `bytes` bytes, lowest address first.
    std::vector<void*> liveBlocks(std::size_t bytes) const;

private:
    mutable std::mutex mutex_;
    std::map<void*, std::size_t> live_;
    std::size_t allocations_ = 0;
    std::size_t deallocations_ = 0;
    std::size_t mismatches_ = 0;
};

// One counter per Tag; give each test its own tag type.
template <class Tag>
class CountingAllocator {
public:
    static constexpr std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static AllocationCounter& counter() {
        static AllocationCounter instance;
        return instance;
    }

    static void* allocate(std::size_t bytes) { return counter().allocate(bytes); }
    static void deallocate(void* pointer, std::size_t bytes) { counter().deallocate(pointer, bytes); }
};

} // namespace vx::test
