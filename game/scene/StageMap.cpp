#include "game/scene/StageMap.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "engine/core/LittleEndian.h"
#include "platform/sys/Utf.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>

namespace tesk {
namespace {

// The records are the file's bytes, copied as they are.
static_assert(std::endian::native == std::endian::little);

std::uint32_t bytesLeft(const vx::InStream& in) {
    return in.size() - std::min(in.tell(), in.size());
}

std::optional<std::uint32_t> readCount(vx::InStream& in) {
    std::uint8_t bytes[4];
    if (in.read(bytes, sizeof bytes) != sizeof bytes) {
        return std::nullopt;
    }
    return vx::loadU32Le(bytes);
}

// Reads up to count records in one block; never more than the data holds, so a damaged count
// cannot ask for a huge vector, and only whole records are kept.
template <class T>
void readRecords(vx::InStream& in, std::uint32_t count, MapVector<T>& out) {
    const std::uint32_t whole = std::min<std::uint32_t>(count, bytesLeft(in) / sizeof(T));
    out.resize(whole);
    const std::uint32_t read = in.read(out.data(), static_cast<std::uint32_t>(whole * sizeof(T)));
    out.resize(read / sizeof(T));
}

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool linkInRange(std::int32_t link, std::int32_t count) {
    return link == -1 || (link >= 0 && link < count);
}

bool isUsable(const MapRect& r) {
    return finite({r.x, r.y, r.w, r.h});
}

bool isUsable(const MapTriangle& t) {
    return finite({t.x1, t.y1, t.x2, t.y2, t.x3, t.y3});
}

void report(const std::string& fileName, const char* what) {
    std::fprintf(stderr, "stage: \"%s\": %s\n", fileName.c_str(), what);
}

void reportDropped(const std::string& fileName, std::size_t dropped, const char* what) {
    if (dropped > 0) {
        std::fprintf(stderr, "stage: \"%s\": %zu %s skipped\n", fileName.c_str(), dropped, what);
    }
}

// A count and the map shapes it counts, less those that are not finite; false when the data ends
// inside them.
template <class T>
bool readShapes(vx::InStream& in, MapVector<T>& shapes, const std::string& fileName, const char* what) {
    const std::uint32_t count = readCount(in).value_or(0);
    readRecords(in, count, shapes);
    const bool cut = shapes.size() < count;
    const auto end = std::remove_if(shapes.begin(), shapes.end(), [](const T& s) { return !isUsable(s); });
    const auto dropped = static_cast<std::size_t>(shapes.end() - end);
    shapes.erase(end, shapes.end());
    reportDropped(fileName, dropped, (std::string(what) + " that are not finite").c_str());
    if (cut) {
        report(fileName, ("ends inside its " + std::string(what)).c_str());
    }
    return !cut;
}

// Drops the unusable lines and renumbers the links of the others; a link to a line that is not
// kept (or was never read) becomes -1.
std::size_t keepUsableLines(MapVector<TerrainLine>& lines, std::uint32_t fileCount) {
    const auto count = static_cast<std::int32_t>(
        std::min<std::uint32_t>(fileCount, std::numeric_limits<std::int32_t>::max()));
    std::vector<std::int32_t> newIndex(lines.size(), -1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isUsableLine(lines[i], count)) {
            newIndex[i] = static_cast<std::int32_t>(kept);
            lines[kept++] = lines[i];
        }
    }
    const std::size_t dropped = lines.size() - kept;
    lines.resize(kept);
    const auto renumber = [&](std::int32_t link) {
        return link >= 0 && static_cast<std::size_t>(link) < newIndex.size() ? newIndex[link] : -1;
    };
    for (TerrainLine& l : lines) {
        l.prevLine = renumber(l.prevLine);
        l.nextLine = renumber(l.nextLine);
    }
    return dropped;
}

} // namespace

bool isUsableLine(const TerrainLine& l, std::int32_t count) {
    if (!finite({l.x1, l.y1, l.x2, l.y2, l.a, l.b, l.c}) || l.side > 1 || l.vertical > 1 ||
        l.horizontal > 1 || !linkInRange(l.prevLine, count) || !linkInRange(l.nextLine, count)) {
        return false;
    }
    // The sweep puts boxes on a floor's or a slope's line equation: its ends must lie on it.
    const auto onLine = [&](double x, double y) { return std::abs(l.a * x + l.b * y + l.c) <= 0.01; };
    const bool endsOnLine = onLine(l.x1, l.y1) && onLine(l.x2, l.y2);
    if (l.vertical != 0) {
        return l.horizontal == 0 && l.x1 == l.x2 && l.y1 <= l.y2;
    }
    if (l.horizontal != 0) {
        return l.y1 == l.y2 && l.x1 <= l.x2 && (l.side == 0 || endsOnLine);
    }
    // The sweep divides by both parts of a slope's normal; a slope steeper or flatter than a
    // million to one is a wall or a floor.
    constexpr double least = 1e-6;
    return l.x1 < l.x2 && l.y1 != l.y2 && std::abs(l.a) >= least && std::abs(l.b) >= least &&
           std::abs(l.a * l.a + l.b * l.b - 1) < 1e-6 && endsOnLine;
}

StageMap StageMap::load(const vx::WString& prefix, int count) {
    return load(vx::ArchiveTable::instance(), prefix, count);
}

StageMap StageMap::load(const vx::ArchiveTable& table, const vx::WString& prefix, int count) {
    StageMap map;
    map.layers.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int n = count; n >= 1; --n) {
        const std::string number = std::to_string(n);
        const vx::WString name = prefix + vx::WString(number.begin(), number.end()) + u".vxh";
        vx::ArcInStream in(table, name);
        map.readLayer(in, static_cast<std::size_t>(count - n), platform::toUtf8(name));
        in.close();
    }
    map.finishBounds();
    return map;
}

// What follows a cut block is not where the file says, so reading ends there.
void StageMap::readLayer(vx::InStream& in, std::size_t layer, const std::string& fileName) {
    assert(layer < layers.size());
    StageLayerMap& out = layers[layer];
    const std::uint32_t lineCount = readCount(in).value_or(0);
    readRecords(in, lineCount, out.lines);
    const bool linesCut = out.lines.size() < lineCount;
    reportDropped(fileName, keepUsableLines(out.lines, lineCount), "unusable terrain lines");
    if (linesCut) {
        report(fileName, "ends inside its terrain lines");
        return;
    }

    float bounds[4];
    if (in.read(bounds, sizeof bounds) != sizeof bounds) {
        report(fileName, "ends before its map bounds");
        return;
    }
    if (!finite({bounds[0], bounds[1], bounds[2], bounds[3]})) {
        report(fileName, "map bounds are not finite");
    } else {
        xMin = std::min(xMin, bounds[0]);
        xMax = std::max(xMax, bounds[1]);
        yMin = std::min(yMin, bounds[2]);
        yMax = std::max(yMax, bounds[3]);
        boundsRead_ = true;
    }

    if (readShapes(in, out.rects, fileName, "map rectangles")) {
        readShapes(in, out.triangles, fileName, "map triangles");
    }
}

void StageMap::finishBounds() {
    if (boundsRead_) {
        return;
    }
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double bottom = left;
    double top = -left;
    for (const StageLayerMap& layer : layers) {
        for (const TerrainLine& l : layer.lines) {
            left = std::min({left, l.x1, l.x2});
            right = std::max({right, l.x1, l.x2});
            bottom = std::min({bottom, l.y1, l.y2});
            top = std::max({top, l.y1, l.y2});
        }
    }
    if (left > right) {
        left = bottom = 0;
        right = top = 1;
    }
    // The stage map divides by the extent.
    const auto toFloat = [](double v) {
        return static_cast<float>(std::clamp<double>(v, -boundsStart, boundsStart));
    };
    xMin = toFloat(left);
    xMax = std::max(toFloat(right), xMin + 1);
    yMin = toFloat(bottom);
    yMax = std::max(toFloat(top), yMin + 1);
}

} // namespace tesk
