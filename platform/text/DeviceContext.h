#pragma once
// Memory device context: holds the selected font, through which metrics and glyphs are asked for.
// It owns nothing, so re-creating it (as the engine does after a device reset) is cheap.
#include "platform/text/GlyphSource.h"

namespace platform::text {

class DeviceContext {
public:
    // Returns the font selected before.
    Font* selectObject(Font* font);
    Font* selectedFont() const { return font_; }

    // Zero metrics when no font is selected.
    TextMetrics textMetrics() const;
    // Font::glyphOutline of the selected font; glyphError (metrics zeroed) when none is.
    std::uint32_t glyphOutline(char16_t code, GlyphMetrics& metrics, std::span<std::uint8_t> buffer) const;

private:
    Font* font_ = nullptr;
};

} // namespace platform::text
