#include "tests/fuzz/seeds/Seeds.h"

#include <cstddef>

namespace fuzz_seeds {
namespace {

constexpr std::size_t recordSize = 412;

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A new game saved on 2017-08-12 09:05:30: items 2 and 3, the eight starting arts at level 1.
Bytes newGame() {
    Bytes bytes(recordSize, 0);
    put32(bytes, 0, 0x2568A900u);
    put32(bytes, 4, 0x01D3134Au);
    put32(bytes, 8, 3600);
    for (std::size_t position : {5u, 6u, 17u, 32u, 35u, 38u, 41u, 50u}) {
        put32(bytes, 16 + 4 * (position - 1), 1);
    }
    bytes[232] = 0x03;
    const std::uint32_t sera[] = {10, 60, 470, 210, 0, 0, 2};
    const std::uint32_t saki[] = {1010, 1030, 1460, 1210, 0, 0, 3};
    for (std::size_t i = 0; i < 7; ++i) {
        put32(bytes, 299 + 4 * i, sera[i]);
        put32(bytes, 355 + 4 * i, saki[i]);
    }
    return bytes;
}

} // namespace

Seeds saveSeeds() {
    Seeds seeds;
    seeds.push_back(newGame());
    // Everything owned and developed, the progress flags set.
    Bytes full = newGame();
    for (std::size_t i = 0; i < 54; ++i) {
        put32(full, 16 + 4 * i, 3);
    }
    full[232] = full[233] = 0xFF;
    for (std::size_t i = 0; i < 16; ++i) {
        put32(full, 234 + 4 * i, 999);
    }
    full[298] = 1;
    full[411] = 0x0F;
    seeds.push_back(full);
    // Values the game never writes: levels, ids and counts out of range, foreign arts, high bits.
    Bytes edited = newGame();
    put32(edited, 16, 7);
    put32(edited, 20, 0xFFFFFFFEu);
    put32(edited, 234, 0xFFFFFFFBu);
    put32(edited, 299, 1270);
    put32(edited, 355, 100010);
    put32(edited, 299 + 24, 99);
    put32(edited, 12, 0x80000000u);
    edited[298] = 0xFF;
    edited[411] = 0xFF;
    seeds.push_back(edited);
    // A time without a date.
    Bytes noDate = newGame();
    noDate[7] = 0x80;
    seeds.push_back(noDate);
    // Cut and overlong files.
    for (std::size_t size : {0u, 7u, 12u, 411u, 413u}) {
        Bytes cut = newGame();
        cut.resize(size, 0);
        seeds.push_back(cut);
    }
    return seeds;
}

} // namespace fuzz_seeds
