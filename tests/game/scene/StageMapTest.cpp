// Stage map files read from a test archive: the file-to-layer order, the bounds union and its
// fallback, and what damaged files give: short files, huge counts, unusable lines and shapes.
#include "game/scene/StageMap.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tests/support/game/TerrainFixtures.h"

#include "engine/core/ArchiveTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace tesk {
namespace {

using test::TerrainFixture;
using vx::test::Bytes;
namespace fixtures = test::fixtures;

// Builds layer files from terrain fixtures, optionally damages their bytes, packs them into an
// archive and loads them back through StageMap::load. The tests then compare layers, bounds and
// the text on stderr with what went in. File names and the load call share this one prefix, so the
// reader looks for exactly the names the archive was given. The last test skips the archive and
// puts single lines straight to isUsableLine, the same check the damage test applies to each line
// that was kept.
const std::u16string prefix = u"data/stage/test/layer";

std::u16string fileName(int n) {
    const std::string number = std::to_string(n);
    return prefix + std::u16string(number.begin(), number.end()) + u".vxh";
}

// Files 1 .. files.size() of a stage in an archive, read back as the stage reads them.
class StageFiles {
public:
    // File names count from 1, so files[0] is stored as layer1. The table is an optional because
    // it can be opened only once the entries are collected and the archive is written.
    explicit StageFiles(const std::vector<Bytes>& files) {
        std::vector<std::pair<std::u16string, Bytes>> entries;
        for (std::size_t i = 0; i < files.size(); ++i) {
            entries.emplace_back(fileName(static_cast<int>(i + 1)), files[i]);
        }
        table_.emplace(dir_.writeArchive(entries));
    }

    // The count goes through unchecked against the number of files stored; asking for more than
    // there are is how the missing file test works.
    StageMap load(int count) const { return StageMap::load(*table_, vx::WString(prefix.data()), count); }

    // The map and what the reader wrote to stderr meanwhile.
    std::pair<StageMap, std::string> loadReporting(int count) const {
        // The capture has to start before the load, and the braces below evaluate left to right,
        // so the text is fetched after the map is complete.
        testing::internal::CaptureStderr();
        StageMap map = load(count);
        return {std::move(map), testing::internal::GetCapturedStderr()};
    }

private:
    // Members are destroyed in reverse order, so the table goes before the directory that holds
    // its archive; keep dir_ declared first.
    vx::test::TempDir dir_;
    std::optional<vx::ArchiveTable> table_;
};

Bytes layerFile(const TerrainFixture& f, writers::VxhBounds bounds) {
    // Works on a copy, so the caller's fixture keeps its own bounds and can still be compared with
    // the result. The bounds are in the order xMin, xMax, yMin, yMax.
    writers::VxhLayer layer = f.layer;
    layer.bounds = bounds;
    return writers::VxhWriter::write(layer);
}

Bytes emptyFile(writers::VxhBounds bounds) {
    return layerFile(TerrainFixture{}, bounds);
}

// Writes the low byte first: 0xFFFFFFFE becomes FE FF FF FF. The four bytes must already exist, as
// the vector is not grown.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void expectSameLines(const MapVector<TerrainLine>& read, const std::vector<TerrainLine>& written) {
    // The sizes must match before memcmp runs, or it would read past the shorter array. Comparing
    // raw bytes covers every field of the record, including ones added later.
    ASSERT_EQ(read.size(), written.size());
    EXPECT_EQ(std::memcmp(read.data(), written.data(), written.size() * sizeof(TerrainLine)), 0);
}

TEST(StageMap, ReadsWhatTheWriterWrote) {
    TerrainFixture f = fixtures::slope(0.5);
    f.line(1).friction = 33;
    f.line(1).layerPassBits = 4;
    f.layer.rects = {{1, 2, 3, 4}, {-5, -6, 7, 8}};
    f.layer.triangles = {{1, 2, 3, 4, 5, 6}};
    // The StageFiles temporary dies at the end of this statement, so the checks below read a map
    // that has outlived its archive table.
    const auto [map, messages] = StageFiles({layerFile(f, {-10, 20, -30, 40})}).loadReporting(1);
    ASSERT_EQ(map.layers.size(), 1u);
    expectSameLines(map.layers[0].lines, f.lines());
    ASSERT_EQ(map.layers[0].rects.size(), 2u);
    EXPECT_EQ(map.layers[0].rects[1].x, -5.0f);
    EXPECT_EQ(map.layers[0].rects[1].h, 8.0f);
    ASSERT_EQ(map.layers[0].triangles.size(), 1u);
    EXPECT_EQ(map.layers[0].triangles[0].y3, 6.0f);
    EXPECT_EQ(map.xMin, -10.0f);
    EXPECT_EQ(map.yMax, 40.0f);
    EXPECT_EQ(messages, "");
}

TEST(StageMap, ZeroCountsGiveEmptyLayersThatOnlyAddBounds) {
    // The union takes each side on its own: xMin is min(0, -20) = -20 and xMax is max(100, 80) =
    // 100, so neither file alone gives the expected result.
    const StageMap map = StageFiles({emptyFile({0, 100, 0, 50}), emptyFile({-20, 80, 10, 70})}).load(2);
    ASSERT_EQ(map.layers.size(), 2u);
    for (const StageLayerMap& layer : map.layers) {
        EXPECT_TRUE(layer.lines.empty() && layer.rects.empty() && layer.triangles.empty());
    }
    EXPECT_EQ(map.xMin, -20.0f);
    EXPECT_EQ(map.xMax, 100.0f);
    EXPECT_EQ(map.yMin, 0.0f);
    EXPECT_EQ(map.yMax, 70.0f);
}

TEST(StageMap, TheHighestFileIsLayerZero) {
    std::vector<Bytes> files;
    for (int n = 1; n <= 3; ++n) {
        TerrainFixture f;
        // File n gets n floors, which makes the line count tell the files apart: layer 0 with 3
        // lines can only be file 3.
        for (int k = 0; k < n; ++k) {
            f.floor(0, 10, k);
        }
        files.push_back(layerFile(f, {0, 1, 0, 1}));
    }
    const StageMap map = StageFiles(files).load(3);
    ASSERT_EQ(map.layers.size(), 3u);
    EXPECT_EQ(map.layers[0].lines.size(), 3u);
    EXPECT_EQ(map.layers[1].lines.size(), 2u);
    EXPECT_EQ(map.layers[2].lines.size(), 1u);
}

TEST(StageMap, AMissingFileReachesTheErrorHook) {
    const StageFiles files({emptyFile({0, 1, 0, 1})});
    EXPECT_EQ(vx::test::fatalErrorOf([&] { files.load(2); }), fileName(2) + u" が見つかりません");
}

// One way to damage a good file and what must survive it: the number of lines kept, and whether
// the bounds still come from the file rather than from the fallback.
struct DamageCase {
    const char* what;
    void (*damage)(Bytes& file);
    std::size_t lines;
    bool boundsKept;
    const char* message; // part of the one line on stderr, "" for none
};

// The fixture below: a floor joined to a floor slope, and a wall: 3 lines.
TerrainFixture damageFixture() {
    TerrainFixture f;
    const std::int32_t a = f.floor(0, 100, 0);
    const std::int32_t b = f.slope(100, 0, 200, 50);
    f.link(a, b);
    f.wall(200, 50, 300, false);
    return f;
}

// The byte offsets in these tests rest on the file holding a 4-byte line count followed by records
// laid out just like TerrainLine in memory.
constexpr std::size_t lineBytes = sizeof(TerrainLine);

void setDouble(Bytes& file, std::size_t line, std::size_t field, double value) {
    std::memcpy(&file[4 + line * lineBytes + field * 8], &value, 8);
}

TEST(StageMap, DamagedFilesKeepOnlyWholeUsableRecords) {
    // Cut files and wrong counts lose the bounds, because the reader runs out of bytes before
    // reaching them. An unusable line is still a whole record, so reading goes on in step and the
    // bounds are kept. With a count of 4, the bytes after the third line are too few for another
    // record, hence 3 lines.
    const DamageCase cases[] = {
        {"cut inside the lines", [](Bytes& f) { f.resize(4 + 2 * lineBytes + 30); }, 2, false, "ends inside"},
        // What follows a cut block is not read: it is not where the counts say.
        {"a count of 0xFFFFFFFF", [](Bytes& f) { putU32(f, 0, 0xFFFFFFFF); }, 3, false, "ends inside"},
        {"a count one too high", [](Bytes& f) { putU32(f, 0, 4); }, 3, false, "ends inside"},
        {"an empty file", [](Bytes& f) { f.clear(); }, 0, false, "ends before"},
        {"cut in the bounds", [](Bytes& f) { f.resize(4 + 3 * lineBytes + 8); }, 3, false, "ends before"},
        {"NaN in the slope", [](Bytes& f) { setDouble(f, 1, 1, std::nan("")); }, 2, true, "1 unusable"},
        {"an infinite normal", [](Bytes& f) { setDouble(f, 0, 6, INFINITY); }, 2, true, "1 unusable"},
        {"a link past the end", [](Bytes& f) { putU32(f, 4 + 2 * lineBytes + 64, 3); }, 2, true,
         "1 unusable"},
        {"a link of -2", [](Bytes& f) { putU32(f, 4 + 60, 0xFFFFFFFE); }, 2, true, "1 unusable"},
        {"all lines zero", [](Bytes& f) { std::fill(f.begin() + 4, f.begin() + 4 + 3 * lineBytes, 0); }, 0,
         true, "3 unusable"},
    };
    for (const DamageCase& c : cases) {
        // Each case needs a fresh file because the damage is done in place. The bounds of -5 to 5
        // differ from the lines' own extent, so xMin shows which of the two was used.
        Bytes file = layerFile(damageFixture(), {-5, 5, -5, 5});
        c.damage(file);
        const auto [map, messages] = StageFiles({file}).loadReporting(1);
        const MapVector<TerrainLine>& lines = map.layers[0].lines;
        EXPECT_EQ(lines.size(), c.lines) << c.what;
        for (const TerrainLine& l : lines) {
            // The links are checked against the number of lines kept, not the number in the file.
            EXPECT_TRUE(isUsableLine(l, static_cast<std::int32_t>(lines.size()))) << c.what;
        }
        if (c.boundsKept) {
            EXPECT_EQ(map.xMin, -5.0f) << c.what;
        } else {
            // No bounds read: the lines' extent, or 0..1 without lines.
            EXPECT_EQ(map.xMin, 0.0f) << c.what;
            EXPECT_EQ(map.xMax, lines.empty() ? 1.0f : 200.0f) << c.what;
            EXPECT_LT(map.yMin, map.yMax) << c.what;
        }
        if (*c.message == 0) {
            EXPECT_EQ(messages, "") << c.what;
        } else {
            EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
            EXPECT_NE(messages.find("data/stage/test/layer1.vxh"), std::string::npos) << c.what;
            // One newline means one report per file, even when all three lines are dropped.
            EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << c.what << ": " << messages;
        }
    }
}

// Dropping a line renumbers the links of the others: the floor still leads to the slope, and a
// link to the dropped line becomes -1.
TEST(StageMap, DroppedLinesLeaveTheOtherLinksRight) {
    TerrainFixture f;
    const std::int32_t bad = f.floor(-100, 0, 0);
    const std::int32_t a = f.floor(0, 100, 0);
    const std::int32_t b = f.slope(100, 0, 200, 50);
    // Before the drop the order is bad 0, a 1, b 2. Afterwards a is 0 and b is 1, so a's links go
    // from 0 and 2 to -1 and 1, and b's link back goes from 1 to 0.
    f.link(bad, a);
    f.link(a, b);
    f.line(bad).x2 = -200; // ends out of order
    const StageMap map = StageFiles({layerFile(f, {0, 1, 0, 1})}).loadReporting(1).first;
    const MapVector<TerrainLine>& lines = map.layers[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x1, 0.0);
    EXPECT_EQ(lines[0].prevLine, -1);
    EXPECT_EQ(lines[0].nextLine, 1);
    EXPECT_EQ(lines[1].prevLine, 0);
}

TEST(StageMap, ShapesAndBoundsThatAreNotFiniteAreDropped) {
    TerrainFixture f;
    f.layer.rects = {{0, 0, NAN, 1}, {1, 2, 3, 4}};
    f.layer.triangles = {{0, 0, 1, 1, INFINITY, 0}};
    const auto [map, messages] =
        StageFiles({layerFile(f, {NAN, 1, 0, 1}), emptyFile({-3, 3, -4, 4})}).loadReporting(2);
    // The damaged file is the first of two and therefore layer 1. Its good rectangle moves up to
    // index 0 once the one with the NaN width is gone.
    ASSERT_EQ(map.layers[1].rects.size(), 1u);
    EXPECT_EQ(map.layers[1].rects[0].x, 1.0f);
    EXPECT_TRUE(map.layers[1].triangles.empty());
    EXPECT_EQ(map.xMin, -3.0f) << "only the finite bounds count";
    EXPECT_EQ(map.yMax, 4.0f);
    EXPECT_NE(messages.find("map bounds"), std::string::npos) << messages;
}

TEST(StageMap, ALineIsUsableOnlyWhenTheSweepCanWorkWithIt) {
    const TerrainLine floor = test::terrainLine(writers::VxhLine::floor(0, 10, 5));
    const TerrainLine wall = test::terrainLine(writers::VxhLine::wall(3, 0, 10, true));
    const TerrainLine slope = test::terrainLine(writers::VxhLine::slope(0, 0, 10, 5, true));
    // Each row changes one good line, mostly in a single respect. A wall may have c off by 1 but
    // not infinite, so the finite check covers even values its kind does not use. The million to
    // one slope has a normal of nearly unit length and both ends on its line (-1e-7 + 1e-7 = 0),
    // which leaves its steepness as the reason for refusal.
    const struct {
        const char* what;
        TerrainLine line;
        void (*change)(TerrainLine&);
        bool usable;
    } cases[] = {
        {"a floor", floor, [](TerrainLine&) {}, true},
        {"a wall", wall, [](TerrainLine&) {}, true},
        {"a slope", slope, [](TerrainLine&) {}, true},
        {"links in range", slope, [](TerrainLine& l) { l.prevLine = 0, l.nextLine = 3; }, true},
        {"a floor of one point", floor, [](TerrainLine& l) { l.x2 = l.x1; }, true},
        {"vertical and horizontal", floor, [](TerrainLine& l) { l.vertical = 1; }, false},
        {"a kind byte of 2", floor, [](TerrainLine& l) { l.horizontal = 2; }, false},
        {"side 2", wall, [](TerrainLine& l) { l.side = 2; }, false},
        {"a floor with its ends swapped", floor, [](TerrainLine& l) { std::swap(l.x1, l.x2); }, false},
        {"a floor that is not level", floor, [](TerrainLine& l) { l.y2 += 1; }, false},
        {"a wall upside down", wall, [](TerrainLine& l) { std::swap(l.y1, l.y2); }, false},
        {"a wall that leans", wall, [](TerrainLine& l) { l.x2 += 1; }, false},
        {"a slope with b = 0", slope, [](TerrainLine& l) { l.a = 1, l.b = 0; }, false},
        {"a slope with a = 0", slope, [](TerrainLine& l) { l.a = 0, l.b = 1; }, false},
        {"a slope without a unit normal", slope, [](TerrainLine& l) { l.a *= 2; }, false},
        {"a slope with its ends swapped", slope, [](TerrainLine& l) { std::swap(l.x1, l.x2); }, false},
        {"a link of 4 in 4 lines", slope, [](TerrainLine& l) { l.nextLine = 4; }, false},
        {"a link of -2", slope, [](TerrainLine& l) { l.prevLine = -2; }, false},
        {"an infinite c", wall, [](TerrainLine& l) { l.c = INFINITY; }, false},
        {"a slope off its own line", slope, [](TerrainLine& l) { l.c += 1; }, false},
        {"a floor off its own line", floor, [](TerrainLine& l) { l.c += 1; }, false},
        {"a wall's equation is not read", wall, [](TerrainLine& l) { l.c += 1; }, true},
        {"a slope a million to one", slope,
         [](TerrainLine& l) { l.x2 = 1e-7, l.y2 = 1, l.a = -1, l.b = 1e-7, l.c = 0; }, false},
        {"the all-zero record", TerrainLine{}, [](TerrainLine&) {}, false},
    };
    for (const auto& c : cases) {
        TerrainLine line = c.line;
        c.change(line);
        // With 4 lines a link may be -1 for none or 0 to 3, which is why 3 passes above while 4
        // and -2 fail.
        EXPECT_EQ(isUsableLine(line, 4), c.usable) << c.what;
    }
}

} // namespace
} // namespace tesk
