#pragma once
// The ".vxh" files of a stage: per depth layer the terrain lines, the map rectangles and triangles
// of the in-game stage map, and the map bounds of all layers together. Blocks back to back, all
// little-endian: u32 lineCount and the 72-byte lines; f32 xMin, xMax, yMin, yMax; u32 rectCount
// and the rectangles; u32 triangleCount and the triangles.
#include "game/scene/TerrainLine.h"

#include "engine/core/AllocatorForSTL.h"
#include "engine/core/WString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {
class ArchiveTable;
class InStream;
} // namespace vx

namespace tesk {

// A rectangle of the stage map, x .. x + w by y .. y + h in world pixels.
struct MapRect {
    float x, y, w, h;
};

// A triangle of the stage map: its three corners in world pixels.
struct MapTriangle {
    float x1, y1, x2, y2, x3, y3;
};

static_assert(sizeof(MapRect) == 16);
static_assert(sizeof(MapTriangle) == 24);

template <class T>
using MapVector = std::vector<T, vx::AllocatorForSTL<T>>;

struct StageLayerMap {
    MapVector<TerrainLine> lines;
    MapVector<MapRect> rects;
    MapVector<MapTriangle> triangles;
};

class StageMap {
public:
    static constexpr float boundsStart = 3.4028235e38f;

    // Layer index (count - N) holds file prefix + N + ".vxh"; the files are read from N = count
    // down to 1. A missing file is fatal (the archive reports it).
    static StageMap load(const vx::WString& prefix, int count);
    static StageMap load(const vx::ArchiveTable& table, const vx::WString& prefix, int count);

    // Reads one file into layer index layer, folding its bounds into the stage's. Counts are never
    // trusted beyond the data: only whole records are kept, and reading ends at a block the data
    // ends inside. Lines that break the rules of isUsableLine and shapes that are not finite are
    // dropped, the links of the lines kept renumbered to match. Each fault gives one line on
    // stderr naming the file.
    void readLayer(vx::InStream& in, std::size_t layer, const std::string& fileName);
    // Once every file is read: bounds that no file gave become the lines' extent, or 0..1.
    void finishBounds();

    std::vector<StageLayerMap> layers;
    float xMin = boundsStart;
    float xMax = -boundsStart;
    float yMin = boundsStart;
    float yMax = -boundsStart;

private:
    bool boundsRead_ = false;
};

// Whether the sweep can use a line of a layer of count lines: finite numbers, ends ordered for its
// kind, exactly one kind, a unit normal off both axes for a sloped line, the ends of a floor or a
// slope on its line equation, links in range or -1.
bool isUsableLine(const TerrainLine& line, std::int32_t count);

} // namespace tesk
