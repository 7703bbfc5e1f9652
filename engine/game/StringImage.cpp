#include "engine/game/StringImage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/StringTexture.h"

namespace vx::game {

StringImage::StringImage(Font* font, Color textColor, Color outlineColor, WString&& text)
    : TextureImage(makeShared<StringTexture>(font, textColor, outlineColor, std::move(text))) {}

StringImage::StringImage(WString text, Font* font, Color textColor)
    : StringImage(font, textColor, defaultOutlineColor, std::move(text)) {}

} // namespace vx::game
