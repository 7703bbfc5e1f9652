/*
 * Counts allocations in a hook that the sanitizer calls, once for the whole process and once more
 * for threads whose window is open. Readers get an empty optional until the hooks are installed.
 */
#include "tests/support/HeapCount.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VX_ALLOCATION_HOOKS 1
// The address sanitizer's runtime calls these on every allocation and release, on any thread.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace vx::test {
namespace {

std::atomic<std::uint64_t> allocationCount{0};
std::atomic<std::uint64_t> windowAllocationCount{0};
std::atomic<bool> counting{false};
// One flag per thread, so opening a window doesn't affect other threads.
thread_local bool inWindow = false;

#if defined(VX_ALLOCATION_HOOKS)
void onMalloc(const volatile void*, std::size_t) {
    // Relaxed order is enough, as the counter guards no other data.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (inWindow) {
        windowAllocationCount.fetch_add(1, std::memory_order_relaxed);
    }
}
// Releases aren't counted; the installer takes a pair of hooks.
void onFree(const volatile void*) {}
#endif

} // namespace

bool startCountingAllocations() {
#if defined(VX_ALLOCATION_HOOKS)
    // The exchange lets only the first caller install the hooks.
    if (!counting.exchange(true)) {
        __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    }
#endif
    return counting;
}

void countOnThisThread(bool on) {
    inWindow = on;
}

std::optional<std::uint64_t> processAllocations() {
    return counting ? std::optional(allocationCount.load()) : std::nullopt;
}

std::optional<std::uint64_t> windowAllocations() {
    return counting ? std::optional(windowAllocationCount.load()) : std::nullopt;
}

ThreadAllocations::ThreadAllocations() {
    if (startCountingAllocations()) {
        // The start value is taken before the window opens, and made subtracts it later.
        start_ = windowAllocationCount.load();
        countOnThisThread(true);
    }
}

ThreadAllocations::~ThreadAllocations() {
    // An empty start_ means that no window was opened here.
    if (start_) {
        countOnThisThread(false);
    }
}

std::optional<std::uint64_t> ThreadAllocations::made() const {
    if (!start_) {
        return std::nullopt;
    }
    return windowAllocationCount.load() - *start_;
}

} // namespace vx::test
