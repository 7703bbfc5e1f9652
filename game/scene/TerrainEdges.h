#pragma once
// The geometry the terrain sweep works with: the sweep moves the lower-left corner of the box, and
// every line is replaced by the edges of its expansion by the box size, so the corner touching an
// edge is the box touching the line. All in f64.
#include "game/scene/TerrainLine.h"

#include <array>
#include <cstdint>

namespace tesk {

struct TerrainVector {
    double x = 0;
    double y = 0;
};

// The area a sweep or the contact pass looks at; lines whose own extent misses it are skipped
// before any expansion.
struct TerrainRegion {
    double xMin, xMax, yMin, yMax;

    // Around the box of size (w, h) at corner p, moved by v.
    static TerrainRegion around(TerrainVector p, TerrainVector v, double w, double h);
    bool meets(const TerrainLine& line) const;
};

// The edges of one line expanded by a box of size (w, h), in the order they are tested. Each edge
// keeps friction, flags and links of its line but no layer-pass bits; a floor keeps itself whole.
class TerrainExpansion {
public:
    TerrainExpansion(const TerrainLine& line, double w, double h);

    const TerrainLine* begin() const { return edges_.data(); }
    const TerrainLine* end() const { return edges_.data() + count_; }

private:
    void add(TerrainVector from, TerrainVector to, TerrainVector normal, double c, std::uint8_t side,
             std::uint8_t vertical, std::uint8_t horizontal);
    void expandVertical(double w, double h);
    void expandHorizontal(double w, double h);
    void expandSloped(double w, double h);

    const TerrainLine& line_;
    std::array<TerrainLine, 5> edges_{};
    int count_ = 0;
};

// Whether point p, moving along d, lies on the closed side of edge e (and e is to be ignored).
bool isBehind(TerrainVector p, TerrainVector d, const TerrainLine& e);

} // namespace tesk
