/*
 * Builds terrain lines from simple shapes and serialises a layer block by block, each list behind
 * its count. The factory functions derive the line equation and the side flags from the end
 * points. write() stores the fields as they stand, so a line filled in by hand must already be
 * consistent.
 */
#include "tools/writers/VxhWriter.h"

#include "tools/writers/ByteWriter.h"

#include <cassert>
#include <cmath>
#include <initializer_list>

namespace writers {
namespace {

// The order of the writes is the file layout: 56 bytes of doubles, 4 single bytes, 8 bytes of
// links and 4 single bytes make 72. The reserved fields land at offsets 59 and 71.
void line(ByteWriter& out, const VxhLine& l) {
    for (double d : {l.x1, l.y1, l.x2, l.y2, l.a, l.b, l.c}) {
        out.f64(d);
    }
    for (std::uint8_t b : {l.layerPassBits, l.friction, l.flags, l.reserved59}) {
        out.u8(b);
    }
    out.i32(l.prevLine);
    out.i32(l.nextLine);
    for (std::uint8_t b : {l.side, l.vertical, l.horizontal, l.reserved71}) {
        out.u8(b);
    }
}

void floats(ByteWriter& out, std::initializer_list<float> values) {
    for (float f : values) {
        out.f32(f);
    }
}

} // namespace

VxhLine VxhLine::floor(double x1, double x2, double y, std::uint8_t layerPassBits) {
    assert(x1 < x2);
    VxhLine l;
    l.x1 = x1;
    l.y1 = y;
    l.x2 = x2;
    l.y2 = y;
    l.a = 0;
    l.b = 1;
    // For y = 5 the equation is y - 5 = 0, positive above the floor.
    l.c = -y;
    l.layerPassBits = layerPassBits;
    l.side = 1;
    l.horizontal = 1;
    return l;
}

VxhLine VxhLine::ceiling(double x1, double x2, double y) {
    // Takes the end points and the horizontal flag from floor(), then turns the normal down: for y
    // = 5, -y + 5 is positive below the line.
    VxhLine l = floor(x1, x2, y);
    l.b = -1;
    l.c = y;
    l.side = 0;
    return l;
}

VxhLine VxhLine::wall(double x, double y1, double y2, bool openRight) {
    assert(y1 < y2);
    VxhLine l;
    l.x1 = x;
    l.y1 = y1;
    l.x2 = x;
    l.y2 = y2;
    // Not read for walls; stored the way the stages store their own walls.
    l.a = -1;
    l.b = 0;
    l.c = x;
    l.side = openRight ? 1 : 0;
    l.vertical = 1;
    return l;
}

VxhLine VxhLine::slope(double x1, double y1, double x2, double y2, bool floor) {
    assert(x1 < x2 && y1 != y2);
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double sign = floor ? 1 : -1;
    VxhLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    // The normal of the direction turned left points up; a ceiling's points down.
    l.a = sign * -(y2 - y1) / length;
    l.b = sign * (x2 - x1) / length;
    // Chosen so that the first end point satisfies the equation. A floor from (0, 1) to (4, 4) has
    // length 5, a = -0.6, b = 0.8 and c = -0.8; the second end point gives -2.4 + 3.2 - 0.8 = 0.
    l.c = -(l.a * x1 + l.b * y1);
    l.side = floor ? 1 : 0;
    return l;
}

std::vector<std::uint8_t> VxhWriter::write(const VxhLayer& layer) {
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(layer.lines.size()));
    for (const VxhLine& l : layer.lines) {
        line(out, l);
    }
    const VxhBounds& b = layer.bounds;
    floats(out, {b.xMin, b.xMax, b.yMin, b.yMax});
    out.u32(static_cast<std::uint32_t>(layer.rects.size()));
    for (const VxhRect& r : layer.rects) {
        floats(out, {r.x, r.y, r.w, r.h});
    }
    out.u32(static_cast<std::uint32_t>(layer.triangles.size()));
    for (const VxhTriangle& t : layer.triangles) {
        floats(out, {t.x1, t.y1, t.x2, t.y2, t.x3, t.y3});
    }
    // The 20 is the four bounds floats plus the rectangle count; the single 4s are the line and
    // triangle counts.
    assert(out.size() == 4 + lineBytes * layer.lines.size() + 20 + 16 * layer.rects.size() + 4 +
                             24 * layer.triangles.size());
    return out.take();
}

} // namespace writers
