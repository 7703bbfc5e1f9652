/*
 * Builds small terrain layers line by line and gives them out as the game's records through
 * lines() or as file bytes through bytes(). The adders append to the public layer and return
 * indices, which line() and link() take, so a builder adds its lines first and then joins or
 * alters them. The fixture builders at the end do this for ready-made ground shapes, some starting
 * from another's result.
 */
#include "tests/support/game/TerrainFixtures.h"

#include <algorithm>
#include <limits>

namespace tesk::test {

using writers::VxhLine;

// Lines are only appended here, so an index handed out earlier stays right: the first line gets 0,
// the next 1.
std::int32_t TerrainFixture::add(const VxhLine& l) {
    layer.lines.push_back(l);
    return static_cast<std::int32_t>(layer.lines.size() - 1);
}

std::int32_t TerrainFixture::floor(double x1, double x2, double y, std::uint8_t layerPassBits) {
    return add(VxhLine::floor(x1, x2, y, layerPassBits));
}

std::int32_t TerrainFixture::ceiling(double x1, double x2, double y) {
    return add(VxhLine::ceiling(x1, x2, y));
}

std::int32_t TerrainFixture::wall(double x, double y1, double y2, bool openRight) {
    return add(VxhLine::wall(x, y1, y2, openRight));
}

std::int32_t TerrainFixture::slope(double x1, double y1, double x2, double y2, bool floor) {
    return add(VxhLine::slope(x1, y1, x2, y2, floor));
}

// Both lines must have been added already, as line() indexes unchecked. Writing both directions
// keeps the pair in agreement whichever way it is followed.
void TerrainFixture::link(std::int32_t a, std::int32_t b) {
    line(a).nextLine = b;
    line(b).prevLine = a;
}

// The order is kept, since prevLine and nextLine are indices into this same list.
std::vector<TerrainLine> TerrainFixture::lines() const {
    std::vector<TerrainLine> out;
    for (const VxhLine& l : layer.lines) {
        out.push_back(terrainLine(l));
    }
    return out;
}

std::vector<std::uint8_t> TerrainFixture::bytes() const {
    writers::VxhLayer copy = layer;
    const writers::VxhBounds none{};
    // The x limits alone decide whether bounds were set; with both at their defaults all four are
    // recomputed. flatFloor() gives x -2000 to 2000 and y 0 to 2000.
    if (copy.bounds.xMin == none.xMin && copy.bounds.xMax == none.xMax && !copy.lines.empty()) {
        float xMin = std::numeric_limits<float>::max();
        float xMax = -xMin;
        float yMin = xMin;
        float yMax = -xMin;
        for (const VxhLine& l : copy.lines) {
            xMin = std::min({xMin, static_cast<float>(l.x1), static_cast<float>(l.x2)});
            xMax = std::max({xMax, static_cast<float>(l.x1), static_cast<float>(l.x2)});
            yMin = std::min({yMin, static_cast<float>(l.y1), static_cast<float>(l.y2)});
            yMax = std::max({yMax, static_cast<float>(l.y1), static_cast<float>(l.y2)});
        }
        copy.bounds = {xMin, xMax, yMin, yMax};
    }
    return writers::VxhWriter::write(copy);
}

TerrainLine terrainLine(const VxhLine& l) {
    // Filled by position, so the order here has to follow TerrainLine's fields; swapping two of
    // the same type would still compile.
    return TerrainLine{
        l.x1,        l.y1,    l.x2,         l.y2,       l.a,        l.b,    l.c,        l.layerPassBits,
        l.friction,  l.flags, l.reserved59, l.prevLine, l.nextLine, l.side, l.vertical, l.horizontal,
        l.reserved71};
}

namespace fixtures {
namespace {

constexpr double left = -2000;
constexpr double right = 2000;
constexpr double top = 2000;

// Each wall starts at the floor height of its own side, which differs in ledge() and slope().
void sideWalls(TerrainFixture& f, double leftFloor, double rightFloor) {
    f.wall(left, leftFloor, top, true);
    f.wall(right, rightFloor, top, false);
}

} // namespace

TerrainFixture flatFloor() {
    TerrainFixture f;
    f.floor(left, right, 0);
    sideWalls(f, 0, 0);
    return f;
}

TerrainFixture floorAndWall() {
    TerrainFixture f = flatFloor();
    f.wall(200, 0, 400, false);
    return f;
}

TerrainFixture markedWall() {
    TerrainFixture f = floorAndWall();
    // The last line is the wall floorAndWall() added, index 3 after the floor and two side walls;
    // the assignment replaces its other flags.
    f.line(static_cast<std::int32_t>(f.layer.lines.size() - 1)).flags = TerrainLine::MarkedWall;
    return f;
}

TerrainFixture ledge() {
    TerrainFixture f;
    f.floor(left, 0, 0);
    f.floor(0, right, -200);
    f.wall(0, -200, 0, true);
    sideWalls(f, 0, -200);
    return f;
}

TerrainFixture pit() {
    TerrainFixture f;
    f.floor(left, -100, 0);
    f.floor(-100, 100, -300);
    f.floor(100, right, 0);
    f.wall(-100, -300, 0, true);
    f.wall(100, -300, 0, false);
    sideWalls(f, 0, 0);
    return f;
}

TerrainFixture slope(double rise) {
    TerrainFixture f;
    // A rise of 0.5 puts the far floor at 500, one of -0.5 at -500; at 2 it reaches top and the
    // right wall has no height left.
    const double high = 1000 * rise;
    const std::int32_t before = f.floor(left, 0, 0);
    const std::int32_t up = f.slope(0, 0, 1000, high);
    const std::int32_t after = f.floor(1000, right, high);
    f.link(before, up);
    f.link(up, after);
    sideWalls(f, 0, high);
    return f;
}

TerrainFixture closedRoom() {
    TerrainFixture f;
    const std::int32_t low = f.floor(0, 400, 0);
    const std::int32_t up = f.slope(400, 0, 600, 100);
    const std::int32_t high = f.floor(600, 1000, 100);
    f.link(low, up);
    f.link(up, high);
    f.ceiling(0, 1000, 600);
    f.wall(0, 0, 600, true);
    f.wall(1000, 100, 600, false);
    return f;
}

std::vector<TerrainFixture> twoLayersWithLink() {
    std::vector<TerrainFixture> layers(2);
    for (std::size_t k = 0; k < layers.size(); ++k) {
        TerrainFixture& f = layers[k];
        const std::int32_t a = f.floor(left, -100, 0);
        // The shift gives 1 for layer 0 and 2 for layer 1; the floor is split in three so that
        // only its middle carries the bits.
        const std::int32_t b = f.floor(-100, 100, 0, static_cast<std::uint8_t>(1u << k));
        const std::int32_t c = f.floor(100, right, 0);
        f.link(a, b);
        f.link(b, c);
        sideWalls(f, 0, 0);
    }
    return layers;
}

} // namespace fixtures

} // namespace tesk::test
