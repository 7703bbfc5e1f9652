#pragma once
// Counts the calls of the global operator new made on each thread, so that a benchmark can show how
// many allocations one iteration makes. The replacement operators live in AllocationCount.cpp,
// which only the benchmark executable links.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Calls of any global operator new made on the calling thread so far.
std::uint64_t allocationsOnThisThread() noexcept;

// Counts from its construction; report() sets the "allocs/iter" counter of the benchmark to the
// allocations made on this thread since then, divided by the iterations run. The benchmark
// library's own start and stop of its timing loop may allocate once or twice per run, which shows
// as a tiny fraction (a value in u or n), never as a whole allocation per iteration.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state) : state_(state), start_(allocationsOnThisThread()) {}

    void report() {
        const auto made = static_cast<double>(allocationsOnThisThread() - start_);
        state_.counters["allocs/iter"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

} // namespace bench
