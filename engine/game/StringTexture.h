#pragma once
// A texture of one line of text: measured, rasterised with the font's outline and uploaded when
// made, and again after every device reset. The picture is the text's width by the font's
// ascent + descent + 2 x outline; rows are padded to a multiple of 4 pixels with transparency.
#include "engine/core/WString.h"
#include "engine/game/ArgbTexture.h"
#include "engine/game/Color.h"

namespace vx::game {

class Font;

class StringTexture final : public ArgbTexture {
public:
    StringTexture(Font* font, Color textColor, Color outlineColor, WString&& text);
    ~StringTexture() = default;

    void render();
    void onReset() override { render(); }

    const WString& text() const { return text_; }

private:
    WString text_;
    Font* font_;
    Color textColor_;
    Color outlineColor_;
};

} // namespace vx::game
