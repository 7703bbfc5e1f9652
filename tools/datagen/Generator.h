#pragma once
// Makes the bytes of manifest entries and the archive that holds them. Every entry depends on
// its own parameters and name only, so entries can be made in any order, on several threads,
// and two runs give the same bytes.
#include "tools/datagen/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct GeneratedEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

class Generator {
public:
    // The contents of one entry in its file format.
    static std::vector<std::uint8_t> contents(const Asset& asset);
    // The entries in the order given, made on up to threads threads (0: one per hardware thread).
    static std::vector<GeneratedEntry> generate(const std::vector<const Asset*>& assets,
                                                unsigned threads = 0);
    // The whole manifest.
    static std::vector<GeneratedEntry> generateAll(unsigned threads = 0);
    // The archive "data.dat" holding the entries in the order given.
    static std::vector<std::uint8_t> archive(const std::vector<GeneratedEntry>& entries);
};

} // namespace datagen
