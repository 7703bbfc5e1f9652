#pragma once
// Builds the stage models from the stage layouts: per ground run a block from its floor down
// to the layer's bottom, platforms as slabs, walls as tall thin blocks, all 240 deep around the
// layer's depth; trees, sky, clouds and backdrops as the stage's scenery models ask.
#include "tools/datagen/Manifest.h"
#include "tools/writers/VxmWriter.h"

#include <string>

namespace datagen {

class ModelBuilder {
public:
    static constexpr float halfDepth = 120;

    // The scenery's random placement is seeded from the model's name.
    static writers::VxmModel build(const std::string& name, const ModelParams& params);
    // The material table of a stage's models: one entry per texture of the stage's table.
    static std::vector<writers::VxmMaterial> materials(StageId stage);
};

} // namespace datagen
