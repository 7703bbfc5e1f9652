/*
 * Builds line images by rendering the text into a new StringTexture and handing that to
 * TextureImage, which does the drawing. The constructor without an outline colour forwards to the
 * full one, and makeCaptionImage goes through it with a fixed string picked by captionText.
 */
#include "engine/game/StringImage.h"

#include "engine/core/MakeShared.h"
#include "engine/game/StringTexture.h"

namespace vx::game {
namespace {

const char16_t* captionText(Caption caption) {
    switch (caption) {
    case Caption::doubleArrow:
        return u">>";
    case Caption::dashes:
        return u"————————————————————";
    case Caption::bracket:
        return u"【                】";
    case Caption::gamepad:
        return u"  ゲームパッド  ";
    case Caption::fullScreen:
        return u" フルスクリーン ";
    }
    // For a value outside the enumerators.
    return u"";
}

} // namespace

StringImage::StringImage(Font* font, Color textColor, Color outlineColor, WString&& text)
    : TextureImage(makeShared<StringTexture>(font, textColor, outlineColor, std::move(text))) {}

StringImage::StringImage(WString text, Font* font, Color textColor)
    : StringImage(font, textColor, defaultOutlineColor, std::move(text)) {}

SharedPtr<StringImage> makeCaptionImage(Caption caption, Font* font, Color textColor) {
    return makeShared<StringImage>(captionText(caption), font, textColor);
}

} // namespace vx::game
