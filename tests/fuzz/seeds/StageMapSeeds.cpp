#include "tests/fuzz/seeds/Seeds.h"
#include "tests/support/game/TerrainFixtures.h"

namespace fuzz_seeds {

Seeds stageMapSeeds() {
    namespace fixtures = tesk::test::fixtures;
    Seeds seeds;
    for (const tesk::test::TerrainFixture& f :
         {fixtures::flatFloor(), fixtures::markedWall(), fixtures::ledge(), fixtures::pit(),
          fixtures::slope(0.2), fixtures::slope(-0.5), fixtures::closedRoom(),
          fixtures::twoLayersWithLink()[1]}) {
        seeds.push_back(f.bytes());
    }
    // A sloped ceiling of each lean under a floor, with map shapes.
    tesk::test::TerrainFixture ceilings;
    ceilings.floor(-500, 500, 0);
    ceilings.slope(-300, 100, 0, 60, false);
    ceilings.slope(0, 60, 300, 140, false);
    ceilings.layer.rects = {{-500, -100, 1000, 100}};
    ceilings.layer.triangles = {{-300, 100, 0, 60, 0, 100}};
    seeds.push_back(ceilings.bytes());
    // A file cut inside its lines.
    Bytes cut = fixtures::pit().bytes();
    cut.resize(4 + 72 * 2 + 20);
    seeds.push_back(cut);
    return seeds;
}

} // namespace fuzz_seeds
