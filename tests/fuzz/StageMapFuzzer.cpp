// Stage map files over any bytes: what the reader keeps is usable by the terrain sweep, and boxes
// dropped and thrown across the kept lines always come to rest with finite numbers, their moves
// ended by the sweep's own rules.
#include "game/scene/StageMap.h"
#include "game/scene/TerrainBody.h"
#include "game/scene/TerrainSweep.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/Guarded.h"
#include "tests/fuzz/support/MemoryInStream.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using tesk::MapRect;
using tesk::MapTriangle;
using tesk::TerrainBody;
using tesk::TerrainLine;
using vx::fuzz::check;

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

void checkMap(const tesk::StageMap& map) {
    check(finite({map.xMin, map.xMax, map.yMin, map.yMax}), "the stage bounds are finite");
    const tesk::StageLayerMap& layer = map.layers[0];
    const auto count = static_cast<std::int32_t>(layer.lines.size());
    for (const TerrainLine& l : layer.lines) {
        check(tesk::isUsableLine(l, count), "every kept line is usable, its links inside the layer");
    }
    for (const MapRect& r : layer.rects) {
        check(finite({r.x, r.y, r.w, r.h}), "map rectangles are finite");
    }
    for (const MapTriangle& t : layer.triangles) {
        check(finite({t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}), "map triangles are finite");
    }
}

struct Throw {
    float vx, vy;
};

constexpr Throw throws[] = {{0, -10}, {6, -1}, {-6, -1}, {25, 18}, {-40, -30}};

// A box over the first point of each of the first lines, thrown in one of a few ways, for a
// second of frames with gravity.
void throwBoxes(const tesk::MapVector<TerrainLine>& lines) {
    const auto count = static_cast<std::int32_t>(lines.size());
    const std::size_t boxes = std::min<std::size_t>(lines.size(), 12);
    for (std::size_t i = 0; i < boxes; ++i) {
        const TerrainLine& l = lines[i];
        if (!finite({l.x1 * 2, l.y1 * 2}) || std::abs(l.x1) > 1e7 || std::abs(l.y1) > 1e7) {
            continue; // beyond what a float position holds to a pixel
        }
        const Throw& t = throws[i % std::size(throws)];
        TerrainBody body;
        body.width = 10 + static_cast<float>(i % 3) * 15;
        body.height = 20 + static_cast<float>(i % 4) * 20;
        body.x = static_cast<float>(l.x1) + body.width / 2 + 1;
        body.y = static_cast<float>(l.y1) + body.height / 2 + 1;
        body.vx = t.vx;
        body.vy = t.vy;
        for (int frame = 0; frame < 60; ++frame) {
            body.vy = std::max(body.vy - 0.75f, -40.0f);
            body.pushX = body.vx > 0 ? 1.0f : -1.0f;
            body.frictionAmount = body.floorFriction * 0.75f;
            body.stopAtLedge = frame % 7 == 3;
            body.followSlopes = frame % 5 != 2;
            if (std::hypot(body.vx, body.vy) >= 0.005f) {
                tesk::TerrainSweep sweep(body, lines.data(), count);
                sweep.run();
                check(sweep.iterations() < tesk::TerrainSweep::maxIterations,
                      "the move ends by its own rules");
            }
            check(finite({body.x, body.y, body.vx, body.vy, body.floorNormalY, body.floorFriction,
                          body.leftWallFriction, body.rightWallFriction, body.riseLeft, body.riseRight}),
                  "the box and its contact values stay finite");
            if (frame % 20 == 19) {
                body.vx = -body.vx + t.vy * 0.1f;
                body.vy = 12;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vx::fuzz::guarded([&] {
        vx::fuzz::MemoryInStream in({data, size});
        tesk::StageMap map;
        map.layers.resize(1);
        map.readLayer(in, 0, "fuzz.vxh");
        map.finishBounds();
        checkMap(map);
        throwBoxes(map.layers[0].lines);
    });
    return 0;
}
