/*
 * Turns one layer's layout into floor lines, wall lines and filled rectangles. build first reduces
 * the ground to runs of constant height, then cuts these runs and the platforms at the ends of the
 * links, and adds the walls last. One linkUsed list passes through all the addFloor calls, so that
 * a link goes to one floor line only. Chained floors refer to each other by index, so after
 * chaining the list may grow at its end but must not be reordered.
 */
#include "tools/datagen/TerrainBuilder.h"

#include <algorithm>
#include <cassert>

namespace datagen {
namespace {

using writers::VxhLine;

// Counted from the layer's highest point, so the side walls end 2400 above the top of the map
// bounds.
constexpr double sideWallHeight = 3000;

// Splits the floor [x0, x1] at y at the ends of the links that lie on it and adds the parts.
void addFloor(std::vector<VxhLine>& lines, const LayerLayout& layer, double x0, double x1, double y,
              std::vector<bool>& linkUsed) {
    std::vector<double> cuts{x0, x1};
    for (const Link& l : layer.links()) {
        // The link must lie wholly on this floor. Heights are compared exactly, so a link needs
        // the very y of its floor.
        if (l.y == y && x0 <= l.x0 && l.x1 <= x1) {
            cuts.push_back(l.x0);
            cuts.push_back(l.x1);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // A floor from -800 to 19500 with a link from 1200 to 1500 becomes three lines, and the middle
    // one carries the link's bits. Links with the same ends share one line and their bits are
    // combined.
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        std::uint8_t bits = 0;
        for (std::size_t k = 0; k < layer.links().size(); ++k) {
            const Link& l = layer.links()[k];
            if (l.y == y && l.x0 == cuts[i] && l.x1 == cuts[i + 1] && !linkUsed[k]) {
                bits |= l.bits;
                linkUsed[k] = true;
            }
        }
        lines.push_back(VxhLine::floor(cuts[i], cuts[i + 1], y, bits));
    }
}

// Joins floors whose end point 2 is another floor's end point 1.
void chainFloors(std::vector<VxhLine>& lines) {
    for (std::size_t a = 0; a < lines.size(); ++a) {
        if (!lines[a].horizontal) {
            continue;
        }
        for (std::size_t b = 0; b < lines.size(); ++b) {
            // Both ends must still be free, so the first match wins. Height counts too: a platform
            // ending at (17000, 1340) joins ground starting there, but not ground at 520.
            if (a != b && lines[b].horizontal && lines[a].x2 == lines[b].x1 && lines[a].y2 == lines[b].y1 &&
                lines[a].nextLine < 0 && lines[b].prevLine < 0) {
                lines[a].nextLine = static_cast<std::int32_t>(b);
                lines[b].prevLine = static_cast<std::int32_t>(a);
            }
        }
    }
}

// Neighbouring runs share an edge, so each step is one wall at right.x0 from the lower to the
// higher floor. The flag is true when the ground drops to the right, leaving that side open.
void addSteps(std::vector<VxhLine>& lines, const std::vector<GroundRun>& runs) {
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        const GroundRun& left = runs[i];
        const GroundRun& right = runs[i + 1];
        if (left.y < right.y) {
            lines.push_back(VxhLine::wall(right.x0, left.y, right.y, false));
        } else if (left.y > right.y) {
            lines.push_back(VxhLine::wall(right.x0, right.y, left.y, true));
        }
    }
}

writers::VxhRect rect(double x0, double y0, double x1, double y1) {
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
            static_cast<float>(y1 - y0)};
}

} // namespace

std::vector<GroundRun> TerrainBuilder::groundRuns(const LayerLayout& layer) {
    std::vector<double> cuts{layer.xMin(), layer.xMax()};
    for (const GroundSpan& s : layer.spans()) {
        cuts.push_back(s.x0);
        cuts.push_back(s.x1);
    }
    std::sort(cuts.begin(), cuts.end());
    // A span that ends at xMax repeats that cut; without this step it would yield a run of no
    // width.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<GroundRun> runs;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // The profile is constant between two cuts, so the middle gives the height without asking
        // at an edge, where two heights meet.
        const double y = layer.groundAt((cuts[i] + cuts[i + 1]) / 2);
        // Merging equal heights keeps a link on one run even where it crosses the border of two
        // spans.
        if (!runs.empty() && runs.back().y == y) {
            runs.back().x1 = cuts[i + 1];
        } else {
            runs.push_back({cuts[i], cuts[i + 1], y});
        }
    }
    return runs;
}

writers::VxhBounds TerrainBuilder::bounds(const LayerLayout& layer) {
    return {static_cast<float>(layer.xMin() - boundsBeside), static_cast<float>(layer.xMax() + boundsBeside),
            static_cast<float>(layer.lowest() - boundsBelow),
            static_cast<float>(layer.highest() + boundsAbove)};
}

writers::VxhLayer TerrainBuilder::build(const LayerLayout& layer) {
    writers::VxhLayer out;
    out.bounds = bounds(layer);
    const std::vector<GroundRun> runs = groundRuns(layer);
    std::vector<bool> linkUsed(layer.links().size(), false);
    for (const GroundRun& p : runs) {
        addFloor(out.lines, layer, p.x0, p.x1, p.y, linkUsed);
        out.rects.push_back(rect(p.x0, out.bounds.yMin, p.x1, p.y));
    }
    for (const Platform& p : layer.platforms()) {
        addFloor(out.lines, layer, p.x0, p.x1, p.y, linkUsed);
        out.rects.push_back(rect(p.x0, p.y - LayerLayout::platformThickness, p.x1, p.y));
    }
    // Fails for a link that lies on no floor, sticks out over a floor's end or partly overlaps
    // another link.
    assert(std::all_of(linkUsed.begin(), linkUsed.end(), [](bool used) { return used; }));
    chainFloors(out.lines);
    addSteps(out.lines, runs);
    for (const FreeWall& w : layer.walls()) {
        out.lines.push_back(VxhLine::wall(w.x, w.y0, w.y1, w.openRight));
        // The body lies behind the open face: a wall at 18200 open to the right fills 18160 to
        // 18200.
        const double x0 = w.openRight ? w.x - wallThickness : w.x;
        out.rects.push_back(rect(x0, w.y0, x0 + wallThickness, w.y1));
    }
    // Side walls keep everything inside the layer.
    const double top = layer.highest() + sideWallHeight;
    out.lines.push_back(VxhLine::wall(layer.xMin(), runs.front().y, top, true));
    out.lines.push_back(VxhLine::wall(layer.xMax(), runs.back().y, top, false));
    return out;
}

} // namespace datagen
