// The TLSF facade and the slot pools against the global operator new: one size over and over, and
// a mix of sizes and lifetimes like the engine's strings, vectors and control blocks.
#include "engine/core/PoolAllocator.h"
#include "engine/core/TlsfAllocator.h"
#include "tests/bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <new>
#include <random>
#include <vector>

namespace {

// The global heap with the facades' byte-count interface.
struct GlobalNew {
    static void* allocate(std::size_t bytes) { return ::operator new(bytes); }
    static void deallocate(void* pointer, std::size_t bytes) noexcept { ::operator delete(pointer, bytes); }
};

// A slot pool with the same interface.
template <std::size_t SlotSize>
struct Pool {
    static void* allocate(std::size_t) { return vx::PoolStaticAllocator<SlotSize>::allocate(SlotSize); }
    static void deallocate(void* pointer, std::size_t) noexcept {
        vx::PoolStaticAllocator<SlotSize>::deallocate(pointer, SlotSize);
    }
};

// Allocates and frees one block of range(0) bytes per iteration. A resident block keeps the area
// (or the chunk) in use, so that the freed block goes back to the lists rather than emptying it.
template <class Allocator>
void allocateFree(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    void* resident = Allocator::allocate(bytes);
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        void* block = Allocator::allocate(bytes);
        benchmark::DoNotOptimize(block);
        Allocator::deallocate(block, bytes);
    }
    allocations.report();
    Allocator::deallocate(resident, bytes);
}

// Sizes as small objects and strings have them: mostly under 64 bytes, some up to 2 KB.
std::vector<std::size_t> mixedSizes(std::size_t count) {
    std::minstd_rand random(12345);
    std::uniform_int_distribution<std::size_t> small(8, 64);
    std::uniform_int_distribution<std::size_t> large(65, 2048);
    std::uniform_int_distribution<int> pick(0, 3);
    std::vector<std::size_t> sizes(count);
    for (std::size_t& size : sizes) {
        size = pick(random) == 0 ? large(random) : small(random);
    }
    return sizes;
}

// range(0) blocks stay alive; each iteration frees the oldest and allocates the next size of the mix
// in its place, so that frees and merges happen all over the areas.
template <class Allocator>
void mixedLifetimes(benchmark::State& state) {
    const auto live = static_cast<std::size_t>(state.range(0));
    const std::vector<std::size_t> sizes = mixedSizes(4096);
    struct Block {
        void* memory;
        std::size_t bytes;
    };
    std::vector<Block> blocks(live);
    std::size_t next = 0;
    for (Block& block : blocks) {
        block = {Allocator::allocate(sizes[next]), sizes[next]};
        ++next;
    }
    // One round through the mix before counting, so that the areas in use have settled.
    for (std::size_t i = 0; i < sizes.size(); ++i, ++next) {
        Block& oldest = blocks[next % live];
        Allocator::deallocate(oldest.memory, oldest.bytes);
        oldest = {Allocator::allocate(sizes[next % sizes.size()]), sizes[next % sizes.size()]};
    }
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        Block& oldest = blocks[next % live];
        Allocator::deallocate(oldest.memory, oldest.bytes);
        const std::size_t bytes = sizes[next % sizes.size()];
        oldest = {Allocator::allocate(bytes), bytes};
        benchmark::DoNotOptimize(oldest.memory);
        ++next;
    }
    allocations.report();
    for (const Block& block : blocks) {
        Allocator::deallocate(block.memory, block.bytes);
    }
}

// range(0) slots taken at once, then all freed: a burst of list or map nodes that crosses chunks.
template <class Allocator>
void burst(benchmark::State& state) {
    constexpr std::size_t bytes = 24;
    std::vector<void*> slots(static_cast<std::size_t>(state.range(0)));
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        for (void*& slot : slots) {
            slot = Allocator::allocate(bytes);
        }
        benchmark::DoNotOptimize(slots.data());
        for (void* slot : slots) {
            Allocator::deallocate(slot, bytes);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    allocations.report();
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int bytes : {16, 24, 256, 4096}) {
        benchmark->Arg(bytes);
    }
}

BENCHMARK(allocateFree<vx::TlsfStaticAllocator>)->Name("Tlsf/allocateFree")->Apply(sizes);
BENCHMARK(allocateFree<GlobalNew>)->Name("New/allocateFree")->Apply(sizes);
BENCHMARK(mixedLifetimes<vx::TlsfStaticAllocator>)->Name("Tlsf/mixedLifetimes")->Arg(64)->Arg(1024);
BENCHMARK(mixedLifetimes<GlobalNew>)->Name("New/mixedLifetimes")->Arg(64)->Arg(1024);
BENCHMARK(allocateFree<Pool<24>>)->Name("Pool24/allocateFree")->Arg(24);
BENCHMARK(burst<Pool<24>>)->Name("Pool24/burst")->Arg(256);
BENCHMARK(burst<GlobalNew>)->Name("New/burst24")->Arg(256);

} // namespace
