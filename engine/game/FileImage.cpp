/*
 * Acquires the named texture from the texture cache for the TextureImage base.
 */
#include "engine/game/FileImage.h"

#include "engine/game/TextureCache.h"

namespace vx::game {

FileImage::FileImage(const char16_t* name) : TextureImage(TextureCache::instance().acquire(WString(name))) {}

} // namespace vx::game
