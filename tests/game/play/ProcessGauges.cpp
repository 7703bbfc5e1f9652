/*
 * Takes one reading of the process's costs from Linux's /proc files and the heap counters. A call
 * starts from zeroed gauges and keeps nothing, so growth is the difference of two readings.
 */
#include "tests/game/play/ProcessGauges.h"

#include "tests/support/HeapCount.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tesk::test {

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
    // The io stream above is still open and the walk holds its own directory handle, so the count
    // includes both and differences are unaffected.
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    gauges.openFiles = static_cast<std::uint64_t>(std::distance(begin(entries), end(entries)));
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "Threads:") {
            status >> gauges.threads;
        }
    }
    gauges.allocations = vx::test::processAllocations();
    gauges.windowAllocations = vx::test::windowAllocations();
    return gauges;
}

} // namespace tesk::test
