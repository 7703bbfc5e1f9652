#pragma once
// Stage texture tiles (256 x 256): grass stripes, rock noise, bark, leaves, sky and cave
// gradients, planks and cloud blobs with alpha. The noise is drawn from the entry's own stream.
#include "tools/datagen/Canvas.h"
#include "tools/datagen/Manifest.h"

#include <string>

namespace datagen {

class TexturePainter {
public:
    static Canvas paint(const std::string& name, const ImageParams& params);
};

} // namespace datagen
