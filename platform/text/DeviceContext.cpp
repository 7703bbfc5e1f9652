/*
 * Forwards metric and outline requests to the selected font and gives fixed answers when there is
 * none. The font pointer is borrowed, so a font must outlive its selection.
 */
#include "platform/text/DeviceContext.h"

#include <utility>

namespace platform::text {

Font* DeviceContext::selectObject(Font* font) {
    return std::exchange(font_, font);
}

TextMetrics DeviceContext::textMetrics() const {
    return font_ ? font_->textMetrics() : TextMetrics{};
}

std::uint32_t DeviceContext::glyphOutline(char16_t code, GlyphMetrics& metrics,
                                          std::span<std::uint8_t> buffer) const {
    if (!font_) {
        metrics = GlyphMetrics{};
        return glyphError;
    }
    return font_->glyphOutline(code, metrics, buffer);
}

} // namespace platform::text
