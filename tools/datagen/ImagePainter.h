#pragma once
// Paints the picture of an image entry: sprite sheets, portraits and faces here; interface
// pictures and stage textures through their own painters.
#include "tools/datagen/Canvas.h"
#include "tools/datagen/Manifest.h"

#include <string>

namespace datagen {

class ImagePainter {
public:
    static Canvas paint(const std::string& name, const ImageParams& params);

    // The file stem in capitals ("data/character/dot/sera_attack3.png" gives "SERA_ATTACK3").
    static std::string shortName(const std::string& name);
};

} // namespace datagen
