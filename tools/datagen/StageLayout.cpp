/*
 * Collects the geometry of a stage layer by layer: stairs and towers are broken into plain ground
 * spans and platforms, and queries then read the stored shapes. A stage adds its layers from index
 * 0 upwards, taking file numbers and depths from a fixed table, and can link two neighbouring
 * layers only once both exist.
 */
#include "tools/datagen/StageLayout.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace datagen {

LayerLayout::LayerLayout(int fileNumber, double depth, double xMin, double xMax, double groundY)
    : fileNumber_(fileNumber), depth_(depth), xMin_(xMin), xMax_(xMax), groundY_(groundY) {
    assert(xMin < xMax);
}

void LayerLayout::ground(double x0, double x1, double y) {
    assert(xMin_ <= x0 && x0 < x1 && x1 <= xMax_);
    spans_.push_back({x0, x1, y});
}

// Also works downwards, but the two heights must differ. From 0 to 300 it needs ceil(300 / 130) =
// 3 steps at 100, 200 and 300: the first step already lies one rise away from fromY and the last
// sits exactly at toY.
void LayerLayout::stairs(double x0, double x1, double fromY, double toY) {
    const int steps = static_cast<int>(std::ceil(std::abs(toY - fromY) / stepHeight));
    assert(steps > 0);
    const double width = (x1 - x0) / steps;
    const double rise = (toY - fromY) / steps;
    for (int k = 0; k < steps; ++k) {
        ground(x0 + k * width, x0 + (k + 1) * width, fromY + (k + 1) * rise);
    }
}

void LayerLayout::platform(double x0, double x1, double y) {
    assert(x0 < x1);
    platforms_.push_back({x0, x1, y});
}

// Climbing from 0 to 400 takes four rises of 100: platforms at 100, 200 and 300, then the landing
// at 400. A climb of 130 or less yields the landing alone.
void LayerLayout::tower(double x, double fromY, double toY, double landingWidth) {
    assert(toY > fromY);
    const int steps = static_cast<int>(std::ceil((toY - fromY) / stepHeight));
    const double rise = (toY - fromY) / steps;
    for (int k = 1; k < steps; ++k) {
        // Zigzag, each platform overlapping the one below by 100 px so a straight jump works too.
        const double centre = x + (k % 2 == 1 ? -100.0 : 100.0);
        platform(centre - 150, centre + 150, fromY + k * rise);
    }
    platform(x - landingWidth / 2, x + landingWidth / 2, toY);
}

void LayerLayout::wall(double x, double y0, double y1, bool openRight) {
    assert(y0 < y1);
    walls_.push_back({x, y0, y1, openRight});
}

// Merges bits when the same floor is linked twice, so a middle layer linked both ways gets 4 | 1 =
// 5 on one entry. The match is exact, so callers must pass identical coordinates.
void LayerLayout::link(double x0, double x1, double y, std::uint8_t bits) {
    for (Link& l : links_) {
        if (l.x0 == x0 && l.x1 == x1 && l.y == y) {
            l.bits |= bits;
            return;
        }
    }
    links_.push_back({x0, x1, y, bits});
}

void LayerLayout::anchor(AnchorKind kind, double x, double y, double halfHeight, int count,
                         std::string what) {
    anchors_.push_back({kind, x, y, halfHeight, count, std::move(what)});
}

double LayerLayout::groundAt(double x) const {
    double y = groundY_;
    for (const GroundSpan& s : spans_) {
        // The right end is excluded, so where two spans meet the right-hand one counts. The scan
        // does not stop at a hit, because a later span overrides an earlier one.
        if (s.x0 <= x && x < s.x1) {
            y = s.y;
        }
    }
    return y;
}

double LayerLayout::lowest() const {
    double y = groundY_;
    for (const GroundSpan& s : spans_) {
        y = std::min(y, s.y);
    }
    return y;
}

double LayerLayout::highest() const {
    double y = groundY_;
    for (const GroundSpan& s : spans_) {
        y = std::max(y, s.y);
    }
    for (const Platform& p : platforms_) {
        y = std::max(y, p.y);
    }
    for (const Anchor& a : anchors_) {
        y = std::max(y, a.y);
    }
    return y;
}

// The table is indexed by the enum value, so its rows must keep the order of StageId.
const StageInfo& stageInfo(StageId id) {
    static const StageInfo stages[] = {
        {StageId::Kyoten, "data/stage/kyoten/", 1, 0, {"grass2", "tree'", "tree2'", "tree3'", "leaf"}},
        {StageId::Grass,
         "data/stage/grass/",
         3,
         1,
         {"grass", "rock", "rock_leaf", "grass2", "sky", "cloud", "leaf", "tree", "tree2", "tree3", "tree4"}},
        {StageId::Cave, "data/stage/cave/", 15, 4, {"cave", ""}},
        {StageId::Woods,
         "data/stage/woods/",
         9,
         3,
         {"wood1", "wood2", "grass", "", "tree", "tree2", "tree3", "tree4"}},
    };
    return stages[static_cast<int>(id)];
}

StageLayout::StageLayout(StageId id) : id_(id) {
    // addLayer hands out references into this vector; reserving the full count keeps them valid
    // while further layers are added.
    layers_.reserve(static_cast<std::size_t>(stageInfo(id).layerCount));
}

LayerLayout& StageLayout::addLayer(double xMin, double xMax, double groundY) {
    const StageInfo& info = stageInfo(id_);
    const int index = layerCount();
    assert(index < info.layerCount);
    // For Grass, with 3 layers and offset 1, index 0 gets file 3 at depth -400 and index 2 gets
    // file 1 at depth 400.
    layers_.emplace_back(info.layerCount - index, (index - info.depthOffset) * 400.0, xMin, xMax, groundY);
    return layers_.back();
}

// A missing layer makes at() throw.
void StageLayout::link(int lower, double x0, double x1, double y) {
    layer(lower).link(x0, x1, y, pass::up);
    layer(lower + 1).link(x0, x1, y, pass::down);
}

} // namespace datagen
