/*
 * Builds stage maps for scene tests and a stage that reports its life into a shared string log.
 * Terrain fixtures are written to a temporary archive and loaded through StageMap::load, so tests
 * go through the real reader. The stage then takes the finished map by move.
 */
#include "tests/support/game/FixtureStage.h"

#include "engine/core/ArchiveTable.h"
#include "tests/support/TempDir.h"

#include <cassert>
#include <utility>

namespace tesk::test {

StageShape realShape(int stageId) {
    switch (stageId) {
    case 1:
    case 102:
        return {9, 3};
    case 2:
        return {15, 4};
    case 101:
        return {3, 1};
    // Ids without a case of their own, 0 and 100 among them, get a single layer with origin 0.
    default:
        return {1, 0};
    }
}

StageMap emptyLayers(int layerCount) {
    StageMap stageMap;
    stageMap.layers.resize(static_cast<std::size_t>(layerCount));
    stageMap.finishBounds();
    return stageMap;
}

StageMap fixtureLayers(const std::vector<TerrainFixture>& fixtures, int layerCount) {
    // The loop below visits layerCount layers, so without the assert surplus fixtures would be
    // dropped silently.
    assert(static_cast<int>(fixtures.size()) <= layerCount);
    const std::u16string prefix = u"data/stage/fixture/layer";
    std::vector<std::pair<std::u16string, vx::test::Bytes>> files;
    for (int n = 1; n <= layerCount; ++n) {
        // File N is layer count - N.
        const auto layer = static_cast<std::size_t>(layerCount - n);
        // With three layers, file 1 holds layer 2 and file 3 holds layer 0.
        const TerrainFixture empty;
        const TerrainFixture& fixture = layer < fixtures.size() ? fixtures[layer] : empty;
        const std::string number = std::to_string(n);
        files.emplace_back(prefix + std::u16string(number.begin(), number.end()) + u".vxh", fixture.bytes());
    }
    // Declared before the table so that the directory is still there while the table reads, and is
    // removed after it.
    const vx::test::TempDir dir;
    const vx::ArchiveTable table(dir.writeArchive(files));
    return StageMap::load(table, vx::WString(prefix.data()), layerCount);
}

FixtureStage::FixtureStage(GameScene& scene, int id, StageMap stageMap, std::vector<std::string>* log)
    : Stage(scene), stageId(id), log_(log) {
    depthOriginLayer = realShape(id).depthOriginLayer;
    setMap(std::move(stageMap));
    initCamera();
    note("built");
}

// The log is borrowed and written to even here, so it must outlive the stage.
FixtureStage::~FixtureStage() {
    note("gone");
}

void FixtureStage::update() {
    ++updates;
    // Noted before the base update, so lines logged during that update follow this one.
    note("update");
    Stage::update();
}

const MapVector<TerrainLine>& FixtureStage::getTerrainLines(int layer) const {
    if (logTerrainReads && log_ != nullptr) {
        log_->push_back("stage lines " + std::to_string(layer));
    }
    return Stage::getTerrainLines(layer);
}

void FixtureStage::note(const std::string& what) const {
    if (log_ != nullptr) {
        log_->push_back("stage " + std::to_string(stageId) + " " + what);
    }
}

} // namespace tesk::test
