#pragma once
// Small terrain layers built right (unit normals toward the open side, line constants, links both
// ways), for the sweep's tests, the fixture stages of the scene harness and the fuzz seeds. Only
// the record writers are needed, so every one of them can use it.
#include "game/scene/TerrainLine.h"
#include "tools/writers/VxhWriter.h"

#include <cstdint>
#include <vector>

namespace tesk::test {

class TerrainFixture {
public:
    // Each adder returns the new line's index.
    std::int32_t floor(double x1, double x2, double y, std::uint8_t layerPassBits = 0);
    std::int32_t ceiling(double x1, double x2, double y);
    // openRight: solid on its left, so it stops leftward motion.
    std::int32_t wall(double x, double y1, double y2, bool openRight);
    std::int32_t slope(double x1, double y1, double x2, double y2, bool floor = true);
    // Joins line a's end point 2 to line b's end point 1.
    void link(std::int32_t a, std::int32_t b);

    writers::VxhLine& line(std::int32_t index) { return layer.lines[static_cast<std::size_t>(index)]; }
    // The records as the game holds them.
    std::vector<TerrainLine> lines() const;
    // The ".vxh" file of the layer, bounds taken from the lines when none were set.
    std::vector<std::uint8_t> bytes() const;

    writers::VxhLayer layer;

private:
    std::int32_t add(const writers::VxhLine& line);
};

// A record of the game's form from a writer's line.
TerrainLine terrainLine(const writers::VxhLine& line);

// The fixture layers. Unless said otherwise there is a floor at y 0 from -2000 to 2000 and walls
// at both ends up to y 2000 that keep boxes in.
namespace fixtures {

TerrainFixture flatFloor();
// A wall at x 200 from 0 to 400, solid on its right.
TerrainFixture floorAndWall();
// The same wall with the marked-wall flag.
TerrainFixture markedWall();
// The floor ends at x 0; 200 below it a lower floor runs on to 2000.
TerrainFixture ledge();
// A pit from -100 to 100, 300 deep.
TerrainFixture pit();
// The floor runs to x 0, a floor slope rises (rise > 0) or falls (rise < 0) by rise per pixel up
// to x 1000, and a floor goes on from its top; all three joined.
TerrainFixture slope(double rise);
// A closed room 0..1000 by 0..600 with a slope from (400, 0) up to (600, 100) in its floor.
TerrainFixture closedRoom();
// Two layers whose floors have layer-pass bits 1 on -100..100 (layer 0) and bits 2 there (layer 1).
std::vector<TerrainFixture> twoLayersWithLink();

} // namespace fixtures

} // namespace tesk::test
