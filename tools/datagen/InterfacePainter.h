#pragma once
// Interface pictures: screens, frames, boxes, plates, texts, bars, digits, labels, icons, the
// window-frame tiles, tree nodes and the pinch overlay.
#include "tools/datagen/Canvas.h"
#include "tools/datagen/Manifest.h"

namespace datagen {

class InterfacePainter {
public:
    static Canvas paint(const ImageParams& params);
};

} // namespace datagen
