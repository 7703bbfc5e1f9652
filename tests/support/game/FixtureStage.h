#pragma once
// A stage for scene tests: the layer count and depth origin of the real stage of its id, the
// layers a test gives it (empty ones otherwise), no scenery, and a log of its life and updates.
#include "game/scene/Stage.h"
#include "tests/support/game/TerrainFixtures.h"

#include <string>
#include <vector>

namespace tesk::test {

struct StageShape {
    int layerCount;
    int depthOriginLayer;
};

// The layer count and depth origin of a real stage id (0, 1, 2, 100, 101, 102).
StageShape realShape(int stageId);

class FixtureStage final : public Stage {
public:
    // Logs "stage <id> built" / "stage <id> update" / "stage <id> gone" into log when given.
    FixtureStage(GameScene& scene, int stageId, StageMap stageMap, std::vector<std::string>* log);
    ~FixtureStage() override;

    void update() override;
    // Logs "stage lines <layer>" for every read while logTerrainReads is set (the scene reads a
    // character's lines once per terrain move).
    const MapVector<TerrainLine>& getTerrainLines(int layer) const override;

    int stageId;
    int updates = 0;
    bool logTerrainReads = false;

private:
    void note(const std::string& what) const;

    std::vector<std::string>* log_;
};

// Empty layers of a real stage's shape.
StageMap emptyLayers(int layerCount);

// Layer k holds fixture k, written as ".vxh" files and read back by the stage's own reader;
// layers past the fixtures stay empty.
StageMap fixtureLayers(const std::vector<TerrainFixture>& fixtures, int layerCount);

} // namespace tesk::test
