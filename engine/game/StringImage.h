#pragma once
// The image of one line of text, rendered once into its own texture (a StringTexture).
#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"
#include "engine/game/Color.h"
#include "engine/game/TextureImage.h"

namespace vx::game {

class Font;

class StringImage : public TextureImage {
public:
    static constexpr Color defaultOutlineColor = 0xFF000000;

    StringImage(Font* font, Color textColor, Color outlineColor, WString&& text);
    // Black outline colour (it shows only with fonts of an outline width above 0).
    StringImage(WString text, Font* font, Color textColor);
};

// The fixed captions of the settings and menu panels.
enum class Caption {
    doubleArrow, // ">>"
    dashes,      // twenty U+2014
    bracket,     // "【", sixteen spaces, "】"
    gamepad,     // "  ゲームパッド  "
    fullScreen,  // " フルスクリーン "
};

// The caption in the font and text colour, with the default outline colour.
SharedPtr<StringImage> makeCaptionImage(Caption caption, Font* font, Color textColor);

} // namespace vx::game
