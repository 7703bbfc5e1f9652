#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/VxmFixtures.h"
#include "tools/writers/VxmWriter.h"

namespace fuzz_seeds {

Seeds modelSeeds() {
    // A material without triangles between two with.
    const writers::VxmModel quad = vx::test::threeMaterialQuad();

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
