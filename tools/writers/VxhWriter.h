#pragma once
// ".vxh" stage collision and map files, one per depth layer, blocks back to back:
//   u32 lineCount, lineCount terrain lines of 72 bytes;
//   f32 xMin, xMax, yMin, yMax (the layer's map bounds, y up);
//   u32 rectCount, rectCount map rectangles {f32 x, y, w, h};
//   u32 triangleCount, triangleCount map triangles {f32 x1, y1, x2, y2, x3, y3}.
#include <cstdint>
#include <vector>

namespace writers {

// One terrain line as the collision code keeps it: a * x + b * y + c = 0 with (a, b) the unit
// normal toward the open side; side 1 means open above (vertical: open to the right).
struct VxhLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double a = 0, b = 0, c = 0;
    std::uint8_t layerPassBits = 0;
    std::uint8_t friction = 127; // 0..127, factor friction / 127
    std::uint8_t flags = 0;      // bit 0: marked wall
    std::uint8_t reserved59 = 0;
    std::int32_t prevLine = -1; // line joined at end point 1
    std::int32_t nextLine = -1; // line joined at end point 2
    std::uint8_t side = 0;
    std::uint8_t vertical = 0;
    std::uint8_t horizontal = 0;
    std::uint8_t reserved71 = 0;

    // A floor at y from x1 to x2 (x1 < x2), passable from below.
    static VxhLine floor(double x1, double x2, double y, std::uint8_t layerPassBits = 0);
    // A ceiling at y from x1 to x2 (x1 < x2), open below.
    static VxhLine ceiling(double x1, double x2, double y);
    // A wall at x from y1 to y2 (y1 < y2). openRight: solid on its left, stops leftward motion.
    static VxhLine wall(double x, double y1, double y2, bool openRight);
    // A sloped line from (x1, y1) to (x2, y2) with x1 < x2 and y1 != y2; a floor is open above,
    // otherwise it is a ceiling open below.
    static VxhLine slope(double x1, double y1, double x2, double y2, bool floor);
};

struct VxhBounds {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

struct VxhRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct VxhTriangle {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct VxhLayer {
    std::vector<VxhLine> lines;
    VxhBounds bounds;
    std::vector<VxhRect> rects;
    std::vector<VxhTriangle> triangles;
};

class VxhWriter {
public:
    static constexpr std::size_t lineBytes = 72;

    static std::vector<std::uint8_t> write(const VxhLayer& layer);
};

} // namespace writers
