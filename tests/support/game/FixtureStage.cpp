#include "tests/support/game/FixtureStage.h"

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

FixtureStage::FixtureStage(GameScene& scene, int id, StageMap stageMap, std::vector<std::string>* log)
    : Stage(scene), stageId(id), log_(log) {
    depthOriginLayer = realShape(id).depthOriginLayer;
    setMap(std::move(stageMap));
    initCamera();
    note("built");
}

FixtureStage::~FixtureStage() {
    note("gone");
}

void FixtureStage::update() {
    ++updates;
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
