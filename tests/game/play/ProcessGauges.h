#pragma once
// What a long run of the process costs, read from outside the game: resident size, open files,
// threads, heap allocations (counted by the address sanitizer's hooks where it runs, see HeapCount.h)
// and read calls.
#include <cstdint>
#include <optional>

namespace tesk::test {

struct ProcessGauges {
    std::uint64_t residentBytes = 0;
    std::uint64_t readCalls = 0; // every thread's read system calls
    std::uint64_t openFiles = 0;
    std::uint64_t threads = 0;
    std::optional<std::uint64_t> allocations;       // empty without the sanitizer's hooks
    std::optional<std::uint64_t> windowAllocations; // those of the thread inside its counting window
};

ProcessGauges readProcessGauges();

} // namespace tesk::test
