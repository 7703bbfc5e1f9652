// The generated stage files: models are lit, wound and textured as their stages draw them; every
// layer file follows the record rules of the terrain collision, keeps everything inside side
// walls and a floor, has a floor under every anchor the stage places, and links only to floors
// that catch the heroine. That the files read back (the model reader's length formula, index
// bound and texture table; the layer files' blocks and line links) is the round-trip test's part.
#include "tests/tools/datagen/TestReaders.h"
#include "tools/datagen/StageLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace datagen::test {
namespace {

using tesk::TerrainLine;

const StageId stages[] = {StageId::Kyoten, StageId::Grass, StageId::Cave, StageId::Woods};

// File numbers run against layer numbers: the file number is the layer count minus the layer. With
// seven layers, layer 0 is layer7.vxh and layer 6 is layer1.vxh. The last layer is therefore
// always file 1, and no file is numbered 0.
std::string terrainName(StageId stage, int layer) {
    const StageInfo& info = stageInfo(stage);
    return info.folder + "layer" + std::to_string(info.layerCount - layer) + ".vxh";
}

const LayerFile& terrain(StageId stage, int layer) {
    return layerFileOf(terrainName(stage, layer));
}

// Side 1 on a horizontal line means open above. The floor searches below rely on this test, so a
// horizontal line facing down can never count as support.
bool isFloor(const TerrainLine& l) {
    return l.horizontal == 1 && l.side == 1;
}

// The highest floor under x at or below y, or nothing.
std::optional<double> floorBelow(const LayerFile& file, double x, double y) {
    // Empty until a floor matches, because no number could stand for "none": 0 and negative
    // heights are real floor heights.
    std::optional<double> best;
    for (const TerrainLine& l : file.layer.lines) {
        // Both ends of a line count, so a point on the joint of two floors is supported by either
        // one. The 1e-6 lets a floor exactly at y match in spite of rounding. With y = 0 and
        // floors at 20, 0 and -50 the result is 0: 20 lies above, and 0 beats -50.
        if (isFloor(l) && l.x1 <= x && x <= l.x2 && l.y1 <= y + 1e-6 && (!best || l.y1 > *best)) {
            best = l.y1;
        }
    }
    return best;
}

// Every x of [x0, x1] has a floor at or below y.
bool floorsUnder(const LayerFile& file, double x0, double x1, double y) {
    // Samples the span in steps of 4. Different samples may find different floors, so a stepped
    // floor passes as long as each step is at or below y.
    for (double x = x0; x < x1; x += 4) {
        if (!floorBelow(file, x, y)) {
            return false;
        }
    }
    // The loop stops before x1, so the right end is tested on its own. For 0 to 10 the samples are
    // 0, 4 and 8, then 10.
    return floorBelow(file, x1, y).has_value();
}

TEST(StageFiles, ModelsAreLitWoundAndTexturedAsTheirStagesDrawThem) {
    // One flag per texture of a stage, shared by the stage's models and judged only after the last
    // of them.
    std::map<StageId, std::vector<bool>> used;
    for (const Asset& asset : manifest()) {
        const auto* params = std::get_if<ModelParams>(&asset.params);
        if (params == nullptr) {
            continue;
        }
        const std::optional<writers::VxmModel> model = readVxm(bytesOf(asset.name));
        ASSERT_TRUE(model.has_value()) << asset.name;
        // Material m is taken to draw with texture m of the stage, so a model may have fewer
        // materials than the stage has textures but not more. The assertion also keeps the index
        // into stageUsed below in range.
        const std::size_t table = stageInfo(params->stage).textures.size();
        ASSERT_LE(model->materials.size(), table) << asset.name;
        std::vector<bool>& stageUsed = used[params->stage];
        // Sizes the flags at the stage's first model. For later models the size is unchanged and
        // the flags already set survive.
        stageUsed.resize(table, false);
        for (std::size_t m = 0; m < model->materials.size(); ++m) {
            const writers::VxmMaterial& material = model->materials[m];
            EXPECT_EQ(material.diffuse[3], 1.0f) << asset.name;
            EXPECT_EQ(material.ambient, material.diffuse) << asset.name;
            EXPECT_EQ(material.specular, (std::array<float, 4>{0, 0, 0, 0})) << asset.name;
            const std::vector<std::uint16_t>& list = model->indices[m];
            // A material with an empty index list draws nothing, so it does not count as a use of
            // its texture.
            stageUsed[m] = stageUsed[m] || !list.empty();
            int wrongWay = 0;
            for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
                // Must come before the three vertex lookups, which do not check their index. It is
                // fatal because going on would read outside the vertex array.
                ASSERT_LT(std::max({list[t], list[t + 1], list[t + 2]}), model->vertices.size())
                    << asset.name;
                const writers::VxmVertex& a = model->vertices[list[t]];
                const writers::VxmVertex& b = model->vertices[list[t + 1]];
                const writers::VxmVertex& c = model->vertices[list[t + 2]];
                // (b - a) x (c - a) along the normal: clockwise seen from the front in this
                // left-handed space, so the counter-clockwise culling keeps it.
                const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
                // Worked example: a = (0,0,0), b = (0,1,0), c = (1,0,0) gives u = (0,1,0), v =
                // (1,0,0) and the cross product (0,0,-1). With the normal (0,0,-1) facing is 1, so
                // the triangle passes; swapping b and c turns it to -1.
                const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
                // Only the normal of corner a is used. The sign alone matters, so neither vector
                // needs scaling here.
                const double facing =
                    (uy * vz - uz * vy) * a.nx + (uz * vx - ux * vz) * a.ny + (ux * vy - uy * vx) * a.nz;
                // A triangle without area gives 0 and counts as wrong too. Counting first and
                // checking once per material keeps a badly wound model from reporting each
                // triangle.
                wrongWay += facing > 0 ? 0 : 1;
            }
            EXPECT_EQ(wrongWay, 0) << asset.name << " material " << m
                                   << ": triangles wound against their normal";
        }
        for (const writers::VxmVertex& v : model->vertices) {
            // Compares the squared length, which is 1 exactly when the length is 1, so no root is
            // needed.
            EXPECT_NEAR(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1.0, 1e-5) << asset.name;
            EXPECT_EQ(v.argb, 0xFFFFFFFFu) << asset.name;
        }
    }
    // Runs after the manifest loop because a single model need not use each texture; together the
    // models of a stage must. Stages without a model have no entry here.
    for (const auto& [stage, flags] : used) {
        for (std::size_t m = 0; m < flags.size(); ++m) {
            EXPECT_TRUE(flags[m]) << stageInfo(stage).folder << ": texture " << m << " is used by no model";
        }
    }
}

TEST(StageFiles, LayerFilesFollowTheRecordRulesInsideTheirBounds) {
    for (StageId stage : stages) {
        for (int layer = 0; layer < stageInfo(stage).layerCount; ++layer) {
            const std::string name = terrainName(stage, layer);
            const LayerFile& t = terrain(stage, layer);
            // The reader's complaints were captured as text while the file was loaded, so an empty
            // string means it reported nothing.
            EXPECT_EQ(t.messages, "") << name << ": the game's reader takes every record";
            for (const TerrainLine& l : t.layer.lines) {
                if (l.horizontal) {
                    EXPECT_LT(l.x1, l.x2) << name;
                    EXPECT_EQ(l.y1, l.y2) << name;
                    EXPECT_EQ(l.side, 1) << name << ": floors only";
                    // A floor is stored as the line equation a = 0, b = 1, c = -y. A floor at 940
                    // therefore needs c = -940, or the equation and the end points would describe
                    // different lines.
                    EXPECT_EQ(l.c, -l.y1) << name;
                    EXPECT_EQ(l.friction, 127) << name;
                    // Floors may touch the side bounds, but their height must lie strictly between
                    // the lower and the upper bound.
                    EXPECT_GE(l.x1, t.bounds.xMin) << name;
                    EXPECT_LE(l.x2, t.bounds.xMax) << name;
                    EXPECT_GT(l.y1, t.bounds.yMin) << name;
                    EXPECT_LT(l.y1, t.bounds.yMax) << name;
                } else {
                    // What is not horizontal must be vertical, which leaves no third kind of line.
                    EXPECT_EQ(l.vertical, 1) << name << ": no slopes";
                    EXPECT_EQ(l.x1, l.x2) << name;
                    EXPECT_LT(l.y1, l.y2) << name;
                    EXPECT_GE(l.friction, 102) << name << ": walls allow wall jumps";
                    // Links belong to floors alone; the link test at the end of the file checks
                    // the same from the other side.
                    EXPECT_EQ(l.layerPassBits, 0) << name;
                }
            }
            // Side walls at both ends, and no x where a character could fall for ever.
            const LayerLayout& layout = stageLayout(stage).layer(layer);
            // Both outer walls must face inwards: side 1 at the left end, and side 0, which is
            // open to the left, at the right end. A wall in the right place with the wrong side
            // does not count.
            bool left = false, right = false;
            for (const TerrainLine& l : t.layer.lines) {
                left = left || (l.vertical && l.side == 1 && l.x1 == layout.xMin());
                right = right || (l.vertical && l.side == 0 && l.x1 == layout.xMax());
            }
            EXPECT_TRUE(left && right) << name;
            // Searching down from the upper bound accepts a floor at whatever height, so this asks
            // only that each sampled column has one.
            EXPECT_TRUE(floorsUnder(t, layout.xMin(), layout.xMax(), t.bounds.yMax)) << name;
            EXPECT_FALSE(t.layer.rects.empty()) << name;
        }
    }
}

TEST(StageFiles, EveryAnchorHasAFloorBelowIt) {
    for (StageId stage : stages) {
        const StageLayout& layout = stageLayout(stage);
        for (int layer = 0; layer < layout.layerCount(); ++layer) {
            const LayerFile& t = terrain(stage, layer);
            for (const Anchor& a : layout.layer(layer).anchors()) {
                const std::string where = terrainName(stage, layer) + " " + a.what + " at " +
                                          std::to_string(a.x) + "," + std::to_string(a.y);
                // An anchor's y is its centre, while floors are compared with the feet. A centre
                // at 81 with a half height of 80 puts the feet at 1.
                const double feet = a.y - a.halfHeight;
                const std::optional<double> floor = floorBelow(t, a.x, feet);
                // Fatal, because the checks after it read the floor's value.
                ASSERT_TRUE(floor.has_value()) << where;
                EXPECT_GT(*floor, t.bounds.yMin) << where;
                EXPECT_GE(a.x, t.bounds.xMin) << where;
                EXPECT_LE(a.x, t.bounds.xMax) << where;
                if (a.kind == AnchorKind::Item) {
                    EXPECT_NEAR(*floor, feet, 0.01) << where << ": an item's floor lies 80 below it";
                }
                // A start may hang at most 100 above its floor. The other kinds, items apart, have
                // no limit on the drop, only the need for a floor somewhere below.
                if (a.kind == AnchorKind::Start) {
                    EXPECT_LE(feet - *floor, 100) << where;
                }
            }
        }
    }
}

TEST(StageFiles, StartsAndBossesTheStagesUseStandOnFloors) {
    // These positions are written out by hand instead of being read from the layout's anchors, so
    // a layout that moves an anchor cannot move the expectation with it.
    struct Point {
        StageId stage;
        int layer;
        // Centre of the character and half its height. The feet are at y - half, so the point at
        // -19 with half 80 has its feet at -99.
        double x, y, half;
    };
    // The start positions of the stage ids and the bosses' spawn points.
    const Point points[] = {
        {StageId::Kyoten, 0, 6400, 81, 80},     {StageId::Kyoten, 0, 7000, 100, 52.5},
        {StageId::Grass, 1, 0, 0, 80},          {StageId::Cave, 4, 0, 0, 80},
        {StageId::Woods, 3, 0, -19, 80},        {StageId::Woods, 6, 27000, 2000, 80},
        {StageId::Woods, 6, 29800, 1950, 52.5},
    };
    for (const Point& p : points) {
        const std::optional<double> floor = floorBelow(terrain(p.stage, p.layer), p.x, p.y - p.half);
        ASSERT_TRUE(floor.has_value()) << terrainName(p.stage, p.layer) << " " << p.x;
        // The floor found is never above the feet beyond rounding, so this limits the drop to 100.
        // Feet at -99 need a floor between -199 and -99.
        EXPECT_LE(p.y - p.half - *floor, 100) << terrainName(p.stage, p.layer) << " " << p.x;
    }
    struct Range {
        StageId stage;
        int layer;
        // Inclusive ends of the span, and the greatest height its floor may have; lower floors
        // pass as well.
        double x0, x1, y;
    };
    // Where the stages act on a heroine standing there: the base's exit left of 3800 (the floor
    // reaches well beyond it) and the event triggers of the grassland and the woods.
    const Range ranges[] = {
        {StageId::Kyoten, 0, 2400, 3800, 0},
        {StageId::Grass, 1, 24250, 27000, 0},
        {StageId::Woods, 6, 29000, 31000, 2000},
    };
    for (const Range& r : ranges) {
        EXPECT_TRUE(floorsUnder(terrain(r.stage, r.layer), r.x0, r.x1, r.y))
            << terrainName(r.stage, r.layer) << " " << r.x0 << ".." << r.x1;
    }
}

TEST(StageFiles, LayoutsPlaceEverySpawnerItemStartAndBossOfTheirStage) {
    struct Count {
        StageId stage;
        AnchorKind kind;
        // A number of placed things, not of anchors, since one anchor can stand for several.
        int count;
    };
    // Grassland: 16 slimes; cave: 8 slugs, 9 red slimes and 24 worms walk, 33 bats fly, 6 coins;
    // woods: 31 slimes and 60 worms walk, 24 birds fly, 7 items, the starts of ids 1 and 102.
    const Count counts[] = {
        {StageId::Kyoten, AnchorKind::Start, 1},  {StageId::Kyoten, AnchorKind::Boss, 1},
        {StageId::Grass, AnchorKind::Start, 1},   {StageId::Grass, AnchorKind::Walker, 16},
        {StageId::Grass, AnchorKind::Item, 1},    {StageId::Cave, AnchorKind::Start, 1},
        {StageId::Cave, AnchorKind::Walker, 41},  {StageId::Cave, AnchorKind::Flyer, 33},
        {StageId::Cave, AnchorKind::Item, 6},     {StageId::Woods, AnchorKind::Start, 2},
        {StageId::Woods, AnchorKind::Walker, 91}, {StageId::Woods, AnchorKind::Flyer, 24},
        {StageId::Woods, AnchorKind::Item, 7},    {StageId::Woods, AnchorKind::Boss, 1},
    };
    for (const Count& c : counts) {
        const StageLayout& layout = stageLayout(c.stage);
        int placed = 0;
        for (int layer = 0; layer < layout.layerCount(); ++layer) {
            for (const Anchor& a : layout.layer(layer).anchors()) {
                // Sums the anchors' own counts over all layers of the stage. The cave's walkers
                // must reach 8 + 9 + 24 = 41 and those of the woods 31 + 60 = 91, however they are
                // grouped into anchors.
                placed += a.kind == c.kind ? a.count : 0;
            }
        }
        EXPECT_EQ(placed, c.count) << stageInfo(c.stage).folder << " kind " << static_cast<int>(c.kind);
    }
}

TEST(StageFiles, LinksLandOnTheTargetLayer) {
    // Counts the links met, so that the test cannot pass just because no file has one.
    int links = 0;
    for (StageId stage : stages) {
        const int layers = stageInfo(stage).layerCount;
        for (int layer = 0; layer < layers; ++layer) {
            for (const TerrainLine& l : terrain(stage, layer).layer.lines) {
                if (l.layerPassBits == 0) {
                    continue;
                }
                ++links;
                const std::string where = terrainName(stage, layer) + " link at " + std::to_string(l.x1);
                EXPECT_TRUE(isFloor(l)) << where;
                EXPECT_GE(l.x2 - l.x1, 200) << where;
                EXPECT_LE(l.x2 - l.x1, 400) << where;
                // Down leads to the layer one lower in number, up to the one higher. The two tests
                // are separate ifs because one floor may carry both directions. The target needs a
                // floor at or below the link's height across its whole width: a link from 1000 to
                // 1300 at height 500 fails if the target's only floor there is at 600.
                if (l.layerPassBits & (pass::down | pass::downRed)) {
                    // Layer 0 has nothing below it. Going on with layer -1 would ask for a file
                    // name beyond the stage's layers.
                    ASSERT_GT(layer, 0) << where;
                    EXPECT_TRUE(floorsUnder(terrain(stage, layer - 1), l.x1, l.x2, l.y1)) << where << " down";
                }
                if (l.layerPassBits & (pass::up | pass::upRed)) {
                    ASSERT_LT(layer, layers - 1) << where;
                    EXPECT_TRUE(floorsUnder(terrain(stage, layer + 1), l.x1, l.x2, l.y1)) << where << " up";
                }
            }
        }
    }
    EXPECT_GT(links, 0);
}

} // namespace
} // namespace datagen::test
