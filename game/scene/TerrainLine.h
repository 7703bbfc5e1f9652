#pragma once
// One one-sided terrain segment of a stage layer, in the exact 72-byte little-endian form of the
// stage collision files (nothing is computed at load time).
#include <cstddef>
#include <cstdint>

namespace tesk {

struct TerrainLine {
    double x1, y1;              // first end point
    double x2, y2;              // second end point: x1 <= x2 unless vertical, then y1 <= y2
    double a, b, c;             // a·x + b·y + c = 0 with (a, b) the unit normal toward the open side
    std::uint8_t layerPassBits; // given to a box standing wholly on this line (horizontal lines)
    std::uint8_t friction;      // 0..127
    std::uint8_t flags;         // bit 0: marked wall
    std::uint8_t reserved59;
    std::int32_t prevLine; // line joined at end point 1, or outside the array
    std::int32_t nextLine; // line joined at end point 2, or outside the array
    std::uint8_t side;     // 1: open side above (vertical: to the right)
    std::uint8_t vertical;
    std::uint8_t horizontal;
    std::uint8_t reserved71;

    static constexpr std::uint8_t MarkedWall = 0x1;

    bool isSloped() const { return vertical == 0 && horizontal == 0; }
};

static_assert(sizeof(TerrainLine) == 72);
static_assert(offsetof(TerrainLine, a) == 32);
static_assert(offsetof(TerrainLine, layerPassBits) == 56);
static_assert(offsetof(TerrainLine, flags) == 58);
static_assert(offsetof(TerrainLine, prevLine) == 60);
static_assert(offsetof(TerrainLine, nextLine) == 64);
static_assert(offsetof(TerrainLine, side) == 68);
static_assert(offsetof(TerrainLine, reserved71) == 71);

} // namespace tesk
