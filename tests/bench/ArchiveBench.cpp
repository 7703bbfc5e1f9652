// The asset archive of the sample data: finding entries in its table (a linear walk, once per
// asset opened), opening an entry and the small reads that parsers make.
#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "tests/bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The table of the build's sample data, read once; null when the data has not been generated.
const vx::ArchiveTable* sampleTable() {
    static const std::unique_ptr<vx::ArchiveTable> table = [] {
        std::unique_ptr<vx::ArchiveTable> loaded;
        if (std::filesystem::exists(VX_BENCH_SAMPLE_DATA)) {
            loaded = std::make_unique<vx::ArchiveTable>(vx::WString(u"" VX_BENCH_SAMPLE_DATA));
        }
        return loaded;
    }();
    return table.get();
}

const vx::ArchiveTable* tableOrSkip(benchmark::State& state) {
    const vx::ArchiveTable* table = sampleTable();
    if (table == nullptr || table->count() == 0) {
        state.SkipWithError("the sample data.dat is missing: build the sample_data target");
    }
    return table;
}

// The name of the entry at range(0) percent of the table, with "data/" before it when range(1) is 1.
vx::WString entryName(const vx::ArchiveTable& table, benchmark::State& state) {
    const std::size_t index = (table.count() - 1) * static_cast<std::size_t>(state.range(0)) / 100;
    const vx::WString& name = table.entries()[index].name;
    return state.range(1) != 0 ? u"data/" + name : name;
}

void find(benchmark::State& state) {
    const vx::ArchiveTable* table = tableOrSkip(state);
    if (table == nullptr) {
        return;
    }
    const vx::WString name = entryName(*table, state);
    state.counters["entries"] = table->count();
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(table->find(name));
    }
    allocations.report();
}

// An entry from the middle of the table: open (file, lookup, seek), read its first 64 bytes, close.
void openEntry(benchmark::State& state) {
    const vx::ArchiveTable* table = tableOrSkip(state);
    if (table == nullptr) {
        return;
    }
    const vx::WString name = entryName(*table, state);
    std::uint8_t bytes[64];
    vx::ArcInStream stream(*table, name);
    stream.close();
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        stream.open(*table, name);
        benchmark::DoNotOptimize(stream.read(bytes, sizeof bytes));
        stream.close();
    }
    allocations.report();
}

// Reads of range(0) bytes from the largest entry, starting over at its end.
void smallReads(benchmark::State& state) {
    const vx::ArchiveTable* table = tableOrSkip(state);
    if (table == nullptr) {
        return;
    }
    const vx::ArchiveEntry* largest = &table->entries().front();
    for (const vx::ArchiveEntry& entry : table->entries()) {
        if (entry.size > largest->size) {
            largest = &entry;
        }
    }
    const auto count = static_cast<std::uint32_t>(state.range(0));
    std::vector<std::uint8_t> buffer(count);
    vx::ArcInStream stream(*table, largest->name);
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        if (stream.read(buffer.data(), count) < count) {
            stream.seekAbsolute(0);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * count);
    allocations.report();
}

BENCHMARK(find)->ArgNames({"at%", "prefix"})->ArgsProduct({{0, 50, 100}, {0, 1}});
BENCHMARK(openEntry)->ArgNames({"at%", "prefix"})->Args({50, 1});
BENCHMARK(smallReads)->ArgName("bytes")->Arg(2)->Arg(4)->Arg(64)->Arg(4096);

} // namespace
