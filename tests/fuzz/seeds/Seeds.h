#pragma once
// Seed inputs of each harness, written at the start of a fuzz run by the fixture writers: valid
// files of each kind, with the edge cases the readers must handle.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz_seeds {

using Bytes = std::vector<std::uint8_t>;
using Seeds = std::vector<Bytes>;

Bytes bytesOf(std::string_view text);

Seeds archiveSeeds();
Seeds stringSeeds();
Seeds iniSeeds();
Seeds waveSeeds();
Seeds oggSeeds();
Seeds effectSeeds();
Seeds pngSeeds();
Seeds modelSeeds();
Seeds eventScriptSeeds();
Seeds saveSeeds();
Seeds stageMapSeeds();

} // namespace fuzz_seeds
