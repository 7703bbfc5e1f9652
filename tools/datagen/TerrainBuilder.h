#pragma once
// Builds the ".vxh" contents of one layer from its layout: floors on the ground profile and on
// the platforms, the steps' walls, free walls, the side walls at the layer's ends, links as
// floor lines of their own, chains between floors that meet, the map bounds and rectangles.
#include "tools/datagen/StageLayout.h"
#include "tools/writers/VxhWriter.h"

#include <vector>

namespace datagen {

// A constant run of the ground profile.
struct GroundRun {
    double x0, x1, y;
};

class TerrainBuilder {
public:
    static constexpr double boundsBeside = 200; // map margin beyond the side walls
    static constexpr double boundsBelow = 400;  // under the lowest floor
    static constexpr double boundsAbove = 600;  // and above the highest floor or anchor
    static constexpr double wallThickness = 40;

    // The ground profile from left to right, split at the link ends.
    static std::vector<GroundRun> groundRuns(const LayerLayout& layer);
    static writers::VxhBounds bounds(const LayerLayout& layer);
    static writers::VxhLayer build(const LayerLayout& layer);
};

} // namespace datagen
