/*
 * Reduces a box moving against one-sided lines to a point moving against edges. An extent test
 * drops distant lines, the expansion shifts each remaining line by the box size and adds edges
 * around its ends where needed, and a side test discards edges whose closed side the point is
 * already on. Edge coordinates are those of the box's lower-left corner, so they must not be
 * compared with its centre.
 */
#include "game/scene/TerrainEdges.h"

#include <algorithm>
#include <cmath>

namespace tesk {

TerrainRegion TerrainRegion::around(TerrainVector p, TerrainVector v, double w, double h) {
    // Only the side the box moves toward grows by v, and 0.1 is added all round. With p.x 10, w 20
    // and v.x -5 the x range is 4.9 to 30.1.
    return {p.x + std::min(v.x, 0.0) - 0.1, p.x + w + std::max(v.x, 0.0) + 0.1,
            p.y + std::min(v.y, 0.0) - 0.1, p.y + h + std::max(v.y, 0.0) + 0.1};
}

bool TerrainRegion::meets(const TerrainLine& l) const {
    if (l.vertical != 0) {
        return l.x1 >= xMin && l.x1 <= xMax && l.y2 >= yMin && l.y1 <= yMax;
    }
    if (l.horizontal != 0) {
        return l.y1 >= yMin && l.y1 <= yMax && l.x2 >= xMin && l.x1 <= xMax;
    }
    return l.x2 >= xMin && l.x1 <= xMax && std::max(l.y1, l.y2) >= yMin && std::min(l.y1, l.y2) <= yMax;
}

TerrainExpansion::TerrainExpansion(const TerrainLine& line, double w, double h) : line_(line) {
    if (line.vertical != 0) {
        expandVertical(w, h);
    } else if (line.horizontal != 0) {
        expandHorizontal(w, h);
    } else {
        expandSloped(w, h);
    }
}

void TerrainExpansion::add(TerrainVector from, TerrainVector to, TerrainVector normal, double c,
                           std::uint8_t side, std::uint8_t vertical, std::uint8_t horizontal) {
    // The ceiling that falls to the right fills all five slots of edges_, so a case that adds more
    // needs a larger array.
    TerrainLine& e = edges_[static_cast<std::size_t>(count_++)];
    e = line_;
    e.x1 = from.x;
    e.y1 = from.y;
    e.x2 = to.x;
    e.y2 = to.y;
    e.a = normal.x;
    e.b = normal.y;
    e.c = c;
    e.layerPassBits = 0;
    e.side = side;
    e.vertical = vertical;
    e.horizontal = horizontal;
}

void TerrainExpansion::expandVertical(double w, double h) {
    const TerrainLine& l = line_;
    if (l.side != 0) { // solid on its left
        add({l.x1, l.y1 - 0.1}, {l.x2, l.y2 + 0.1}, {1, 0}, -l.x1, 1, 1, 0);
        return;
    }
    add({l.x2 - w, l.y2}, {l.x2 + 0.1, l.y2}, {0, 1}, -l.y2, 1, 0, 1);
    add({l.x1 - w, l.y1 - h}, {l.x1 + 0.1, l.y1 - h}, {0, -1}, l.y1 - h, 0, 0, 1);
    add({l.x1 - w, l.y1 - h}, {l.x2 - w, l.y2 + 0.1}, {-1, 0}, l.x1 - w, 0, 1, 0);
}

void TerrainExpansion::expandHorizontal(double w, double h) {
    const TerrainLine& l = line_;
    if (l.side != 0) { // floor
        edges_[static_cast<std::size_t>(count_++)] = l;
        // Lets a box rest here when only its right part is over the floor: for a floor from 100 to
        // 200 and width 20, corners from 80 on are held.
        add({l.x1 - w, l.y1}, {l.x1 + 0.1, l.y1}, {0, 1}, -l.y1, 1, 0, 1);
        return;
    }
    add({l.x2, l.y2 - h}, {l.x2, l.y2}, {1, 0}, -l.x2, 1, 1, 0);
    add({l.x1 - w, l.y1 - h}, {l.x2, l.y2 - h}, {0, -1}, l.y1 - h, 0, 0, 1);
}

void TerrainExpansion::expandSloped(double w, double h) {
    const TerrainLine& l = line_;
    const TerrainVector n{l.a, l.b};
    const bool rising = l.y2 > l.y1;
    if (l.side != 0 && !rising) { // floor falling to the right
        edges_[static_cast<std::size_t>(count_++)] = l;
    } else if (l.side != 0) { // floor rising to the right
        add({l.x2 - w, l.y2}, {l.x2, l.y2}, {0, 1}, -l.y2, 1, 0, 1);
        add({l.x1 - w, l.y1 - h}, {l.x1 - w, l.y1}, {-1, 0}, l.x1 - w, 0, 1, 0);
        add({l.x1 - w, l.y1 - h}, {l.x1 + 0.1, l.y1 - h}, {0, -1}, l.y1 - h, 0, 0, 1);
        // On a rising floor the lower-right corner touches first. Putting x + w into the line
        // equation adds a * w to c, and the normal stays the same.
        add({l.x1 - w, l.y1}, {l.x2 - w, l.y2}, n, l.c + l.a * w, 1, 0, 0);
    } else if (rising) { // ceiling rising to the right
        add({l.x2, l.y2 - h}, {l.x2, l.y2 + 0.1}, {1, 0}, -l.x2, 1, 1, 0);
        add({l.x1, l.y1 - h}, {l.x2, l.y2 - h}, n, l.c + l.b * h, 0, 0, 0);
    } else { // ceiling falling to the right
        add({l.x1 - w, l.y1}, {l.x1 + 0.1, l.y1}, {0, 1}, -l.y1, 1, 0, 1);
        add({l.x2, l.y2 - h}, {l.x2, l.y2 + 0.1}, {1, 0}, -l.x2, 1, 1, 0);
        add({l.x1 - w, l.y1 - h}, {l.x1 - w, l.y1}, {-1, 0}, l.x1 - w, 0, 1, 0);
        add({l.x2 - w, l.y2 - h}, {l.x2 + 0.1, l.y2 - h}, {0, -1}, l.y2 - h, 0, 0, 1);
        add({l.x1 - w, l.y1 - h}, {l.x2 - w, l.y2 - h}, n, l.c + l.a * w + l.b * h, 0, 0, 0);
    }
}

namespace {

// beyond: the point counts as on the side of the greater coordinate (on the line: it moves back).
bool behindAxis(double p, double d, double at, std::uint8_t side) {
    const bool beyond = std::abs(p - at) < 0.0005 ? d < 0 : p > at;
    return beyond ? side == 0 : side == 1;
}

} // namespace

bool isBehind(TerrainVector p, TerrainVector d, const TerrainLine& e) {
    if (e.vertical != 0) {
        return behindAxis(p.x, d.x, e.x1, e.side);
    }
    if (e.horizontal != 0) {
        return behindAxis(p.y, d.y, e.y1, e.side);
    }
    double s = e.a * p.x + e.b * p.y + e.c;
    if (std::abs(s) < 0.01) {
        // Too close to tell the sides apart, so the point is judged by where it came from, far
        // back along d; motion out of the closed side is then ignored.
        s = e.a * (p.x - 10000 * d.x) + e.b * (p.y - 10000 * d.y) + e.c;
    }
    // The comparison is true when the point lies below the line, which is the closed side for a
    // floor and the open one for a ceiling.
    return (s < 0) == (e.b > 0) ? e.side == 1 : e.side == 0;
}

} // namespace tesk
