#pragma once
// The image of a PNG entry of the asset archive, over the texture cache: every file image of one
// name shares one texture and holds one use of it.
#include "engine/game/TextureImage.h"

namespace vx::game {

class FileImage : public TextureImage {
public:
    explicit FileImage(const char16_t* name);
};

} // namespace vx::game
