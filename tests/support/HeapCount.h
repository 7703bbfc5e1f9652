#pragma once
// Heap allocations counted through the address sanitizer's hooks, where it runs: every thread's, and
// those a thread makes inside its own counting window. Without the sanitizer nothing is counted and
// the counts are empty.
#include <cstdint>
#include <optional>

namespace vx::test {

// Installs the hooks (once per process); false where they cannot be installed.
bool startCountingAllocations();
// Opens and closes the calling thread's counting window.
void countOnThisThread(bool on);
// Allocations of every thread since the start; empty without the hooks.
std::optional<std::uint64_t> processAllocations();
// Allocations made inside counting windows since the start; empty without the hooks.
std::optional<std::uint64_t> windowAllocations();

// The calling thread's allocations while it lives; empty without the hooks.
class ThreadAllocations {
public:
    ThreadAllocations();
    ~ThreadAllocations();
    ThreadAllocations(const ThreadAllocations&) = delete;
    ThreadAllocations& operator=(const ThreadAllocations&) = delete;

    std::optional<std::uint64_t> made() const;

private:
    std::optional<std::uint64_t> start_;
};

} // namespace vx::test
