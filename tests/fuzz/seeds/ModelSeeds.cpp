#include "tests/fuzz/seeds/Seeds.h"
#include "tools/writers/VxmWriter.h"

namespace fuzz_seeds {

Seeds modelSeeds() {
    writers::VxmModel quad;
    quad.vertices = {{0, 0, 0, 0, 0, -1, 0xFFFF0000, 0, 1},
                     {1, 0, 0, 0, 0, -1, 0xFF00FF00, 1, 1},
                     {0, 1, 0, 0, 0, -1, 0xFF0000FF, 0, 0},
                     {1, 1, 0, 0, 0, -1, 0xFFFFFFFF, 1, 0}};
    // A material without triangles between two with.
    quad.materials = {writers::VxmMaterial::matte(1.0f, 0.5f, 0.25f), writers::VxmMaterial::matte(0, 1, 0),
                      writers::VxmMaterial::matte(0.5f, 0.5f, 1.0f)};
    quad.indices = {{0, 1, 2, 2, 1, 3}, {}, {0, 1, 2}};

    writers::VxmModel point;
    point.vertices.resize(1);

    writers::VxmModel many;
    many.vertices.resize(3);
    for (int i = 0; i < 8; ++i) {
        many.materials.push_back(writers::VxmMaterial::matte(0.1f * i, 0.2f, 0.3f));
        many.indices.push_back({0, 1, 2});
    }

    Seeds seeds{writers::VxmWriter::write(quad), writers::VxmWriter::write(point),
                writers::VxmWriter::write(many)};
    // One material more than the harness has textures for.
    many.materials.push_back(writers::VxmMaterial::matte(1, 1, 1));
    many.indices.emplace_back();
    seeds.push_back(writers::VxmWriter::write(many));
    return seeds;
}

} // namespace fuzz_seeds
