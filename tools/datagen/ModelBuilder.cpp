/*
 * Turns a stage's layout, or fixed scenery measures, into one mesh per requested part. build()
 * sets up the material table, the skin that maps surfaces to its entries, and a random source
 * seeded by the model name, then lets the part decide which helpers add geometry. Skin numbers and
 * the literal material numbers in build() and addClouds() all index the table from materials(), so
 * they must change together with the stage's texture list.
 */
#include "tools/datagen/ModelBuilder.h"

#include "tools/datagen/MeshBuilder.h"
#include "tools/datagen/Random.h"
#include "tools/datagen/StageLayout.h"
#include "tools/datagen/TerrainBuilder.h"

#include <cassert>

namespace datagen {
namespace {

// Which material of the stage's table each kind of surface takes.
struct Skin {
    int groundTop, groundSide, platformTop, platformSide, wall;
    int trunks[4];
    int leaves;
};

Skin skinOf(StageId stage) {
    switch (stage) {
    case StageId::Kyoten:
        return {0, 1, 0, 2, 3, {1, 2, 3, 1}, 4};
    case StageId::Grass:
        return {0, 1, 3, 2, 1, {7, 8, 9, 10}, 6};
    case StageId::Cave:
        return {0, 1, 0, 1, 1, {1, 1, 1, 1}, 1};
    case StageId::Woods:
        return {2, 0, 1, 0, 1, {4, 5, 6, 7}, 3};
    }
    // Reached only by a value outside the enumeration; every surface then takes material 0.
    return {};
}

// Untextured entries are drawn in a colour of their own.
writers::VxmMaterial untexturedMaterial(StageId stage) {
    return stage == StageId::Cave ? writers::VxmMaterial::matte(0.30f, 0.24f, 0.20f)
                                  : writers::VxmMaterial::matte(0.16f, 0.36f, 0.20f);
}

void addLayer(MeshBuilder& mesh, const LayerLayout& layer, const Skin& skin) {
    const float z0 = static_cast<float>(layer.depth()) - ModelBuilder::halfDepth;
    const float z1 = static_cast<float>(layer.depth()) + ModelBuilder::halfDepth;
    const float bottom = TerrainBuilder::bounds(layer).yMin;
    for (const GroundRun& p : TerrainBuilder::groundRuns(layer)) {
        mesh.box(static_cast<float>(p.x0), static_cast<float>(p.x1), bottom, static_cast<float>(p.y), z0, z1,
                 skin.groundTop, skin.groundSide);
    }
    // Slabs are 20 shallower than the ground at front and back, so at depth 0 they span -100 to
    // 100 against -120 to 120 and their faces do not coincide with the ground's.
    for (const Platform& p : layer.platforms()) {
        mesh.box(static_cast<float>(p.x0), static_cast<float>(p.x1),
                 static_cast<float>(p.y - LayerLayout::platformThickness), static_cast<float>(p.y), z0 + 20,
                 z1 - 20, skin.platformTop, skin.platformSide);
    }
    for (const FreeWall& w : layer.walls()) {
        const float x = static_cast<float>(w.x);
        const float t = static_cast<float>(TerrainBuilder::wallThickness);
        // The face on the open side stays exactly at w.x and the thickness grows away from it: a
        // wall at 500 that is open to the right ends at 500, any other starts there.
        const float x0 = w.openRight ? x - t : x;
        mesh.box(x0, x0 + t, static_cast<float>(w.y0), static_cast<float>(w.y1), z0, z1, skin.wall,
                 skin.wall);
    }
}

// A row of trees standing on y, behind everything walkable, at depth z.
void addTrees(MeshBuilder& mesh, const Skin& skin, float xFrom, float xTo, float step, float y, float z,
              float height, Random& random) {
    int n = 0;
    for (float x = xFrom; x < xTo; x += step, ++n) {
        // Each tree draws its height first and its offset second. Changing the order or number of
        // draws moves every later tree. A height of 700 gives 490 to 910, and a step of 1400
        // shifts a tree by up to 350 either way.
        const float h = height * static_cast<float>(random.range(0.7, 1.3));
        const float cx = x + static_cast<float>(random.range(-step / 4, step / 4));
        mesh.box(cx - 30, cx + 30, y, y + h, z - 30, z + 30, skin.trunks[n % 4], skin.trunks[n % 4]);
        // The crown starts 40 below the trunk's top, so no gap shows between them.
        mesh.box(cx - 180, cx + 180, y + h - 40, y + h + 200, z - 120, z + 120, skin.leaves, skin.leaves);
    }
}

void addClouds(MeshBuilder& mesh, Random& random) {
    // Makes 20 clouds. The widest is 900, less than the spacing of 1700, so they never overlap.
    for (float x = -3000; x < 31000; x += 1700) {
        const float y = static_cast<float>(random.range(1200, 2600));
        const float w = static_cast<float>(random.range(500, 900));
        mesh.wallQuad(x, x + w, y, y + w * 0.35f, 5000, 5);
    }
}

} // namespace

std::vector<writers::VxmMaterial> ModelBuilder::materials(StageId stage) {
    std::vector<writers::VxmMaterial> table;
    // One entry per texture, empty names included, because the position is the material number.
    for (const std::string& texture : stageInfo(stage).textures) {
        table.push_back(texture.empty() ? untexturedMaterial(stage) : writers::VxmMaterial::matte(1, 1, 1));
    }
    return table;
}

writers::VxmModel ModelBuilder::build(const std::string& name, const ModelParams& params) {
    const StageLayout& stage = stageLayout(params.stage);
    const Skin skin = skinOf(params.stage);
    MeshBuilder mesh(materials(params.stage));
    Random random(name);
    switch (params.part) {
    case ModelPart::Whole:
        for (int l = 0; l < stage.layerCount(); ++l) {
            addLayer(mesh, stage.layer(l), skin);
        }
        if (params.stage == StageId::Kyoten) {
            addTrees(mesh, skin, 2700, 9600, 1100, 0, 300, 600, random);
        }
        break;
    case ModelPart::Layer:
        addLayer(mesh, stage.layerOfFile(params.fileNumber), skin);
        break;
    case ModelPart::Ground:
        mesh.box(-3000, 31000, -1000, -140, -700, 4000, 3, 1);
        break;
    case ModelPart::Sky:
        // At depth 6500 the sky lies behind the clouds at 5000 and the ground's far edge at 4000.
        mesh.wallQuad(-6000, 34000, -1000, 6000, 6500, 4);
        break;
    case ModelPart::Trees:
        if (params.stage == StageId::Grass) {
            addTrees(mesh, skin, -800, 27800, 1400, -100, 800, 700, random);
        } else {
            addTrees(mesh, skin, -5200, 31500, 1200, -100, 2300, 1500, random);
        }
        break;
    case ModelPart::Clouds:
        addClouds(mesh, random);
        break;
    case ModelPart::Backdrop:
        mesh.wallQuad(-9000, 37000, -2000, 10000, 5000, 3);
        break;
    }
    // Returns a copy, since the mesh that owns the model ends here.
    return mesh.model();
}

} // namespace datagen
