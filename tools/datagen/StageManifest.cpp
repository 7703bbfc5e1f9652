// The 20 stage models and the 28 layer files.
#include "tools/datagen/Manifest.h"
#include "tools/datagen/StageLayout.h"

namespace datagen {
namespace {

// Layers pass the number that also ends their stem; the other parts keep fileNumber 0. Folder and
// stem are joined as they are, so any separator must come with the folder.
void addModel(std::vector<Asset>& out, StageId stage, const std::string& stem, ModelPart part,
              int fileNumber = 0) {
    out.push_back({stageInfo(stage).folder + stem + ".vxm1", ModelParams{stage, part, fileNumber}});
}

} // namespace

// Appends behind whatever out already holds: the models first, 1 + 7 + 1 + 11 by stage, then the
// layer files of all four stages.
void appendStageFiles(std::vector<Asset>& out) {
    addModel(out, StageId::Kyoten, "stage", ModelPart::Whole);
    for (int k = 1; k <= 3; ++k) {
        addModel(out, StageId::Grass, "layer" + std::to_string(k), ModelPart::Layer, k);
    }
    addModel(out, StageId::Grass, "ground", ModelPart::Ground);
    addModel(out, StageId::Grass, "sky", ModelPart::Sky);
    addModel(out, StageId::Grass, "tree", ModelPart::Trees);
    addModel(out, StageId::Grass, "cloud", ModelPart::Clouds);
    addModel(out, StageId::Cave, "stage", ModelPart::Whole);
    for (int k = 1; k <= 9; ++k) {
        addModel(out, StageId::Woods, "layer" + std::to_string(k), ModelPart::Layer, k);
    }
    addModel(out, StageId::Woods, "bg", ModelPart::Backdrop);
    addModel(out, StageId::Woods, "tree", ModelPart::Trees);
    for (StageId stage : {StageId::Kyoten, StageId::Grass, StageId::Cave, StageId::Woods}) {
        const StageInfo& info = stageInfo(stage);
        // Counts from 1, and n goes into both the name and the parameters, so the two must stay in
        // step.
        for (int n = 1; n <= info.layerCount; ++n) {
            out.push_back({info.folder + "layer" + std::to_string(n) + ".vxh", TerrainParams{stage, n}});
        }
    }
}

} // namespace datagen
