#include "tests/game/play/ProcessGauges.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VX_ALLOCATION_HOOKS 1
// The address sanitizer's runtime calls these on every allocation and release, on any thread.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace tesk::test {
namespace {

std::atomic<std::uint64_t> allocationCount{0};
std::atomic<std::uint64_t> windowAllocationCount{0};
std::atomic<bool> counting{false};
thread_local bool inWindow = false;

#if defined(VX_ALLOCATION_HOOKS)
void onMalloc(const volatile void*, std::size_t) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (inWindow) {
        windowAllocationCount.fetch_add(1, std::memory_order_relaxed);
    }
}
void onFree(const volatile void*) {}
#endif

} // namespace

void startCountingAllocations() {
#if defined(VX_ALLOCATION_HOOKS)
    if (!counting.exchange(true)) {
        __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    }
#endif
}

void countOnThisThread(bool on) {
    inWindow = on;
}

ProcessGauges readProcessGauges() {
    ProcessGauges gauges;
    std::uint64_t size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    gauges.residentBytes = resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        std::uint64_t value = 0;
        io >> value;
        if (key == "syscr:") {
            gauges.readCalls = value;
        }
    }
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    gauges.openFiles = static_cast<std::uint64_t>(std::distance(begin(entries), end(entries)));
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "Threads:") {
            status >> gauges.threads;
        }
    }
    if (counting) {
        gauges.allocations = allocationCount.load();
        gauges.windowAllocations = windowAllocationCount.load();
    }
    return gauges;
}

} // namespace tesk::test
