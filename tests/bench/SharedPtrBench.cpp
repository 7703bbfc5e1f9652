// Counted pointers of both flavours: making an object (one allocation for it and its counts) and
// copying and releasing a pointer to it.
#include "engine/core/MakeShared.h"
#include "engine/core/SharedPtr.h"
#include "tests/bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

struct Payload {
    std::int32_t value = 0;
    float x = 0.0f;
};

// A game object's size: its block goes to the TLSF rather than a pool.
struct LargePayload {
    std::int32_t values[64] = {};
};

template <class T, int N>
void makeAndRelease(benchmark::State& state) {
    // The first block makes the block allocator.
    vx::makeShared<T, N>();
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        vx::SharedPtr<T, N> pointer = vx::makeShared<T, N>();
        benchmark::DoNotOptimize(pointer.get());
    }
    allocations.report();
}

template <int N>
void copyAndRelease(benchmark::State& state) {
    const vx::SharedPtr<Payload, N> original = vx::makeShared<Payload, N>();
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        vx::SharedPtr<Payload, N> copy = original;
        benchmark::DoNotOptimize(copy.get());
    }
    allocations.report();
}

BENCHMARK(makeAndRelease<Payload, 0>)->Name("makeShared/N0");
BENCHMARK(makeAndRelease<Payload, 1>)->Name("makeShared/N1");
BENCHMARK(makeAndRelease<LargePayload, 0>)->Name("makeShared/N0/256B");
BENCHMARK(makeAndRelease<LargePayload, 1>)->Name("makeShared/N1/256B");
BENCHMARK(copyAndRelease<0>)->Name("SharedPtr/copy/N0");
BENCHMARK(copyAndRelease<1>)->Name("SharedPtr/copy/N1");

} // namespace
