/*
 * Renders one line of text into pixels in memory and uploads them. The constructor and each device
 * reset run the same render(), so the text, colours and font pointer are kept, and the font must
 * live as long as the texture.
 */
#include "engine/game/StringTexture.h"

#include "engine/game/Font.h"
#include "engine/game/FontManager.h"

#include <vector>

namespace vx::game {

StringTexture::StringTexture(Font* font, Color textColor, Color outlineColor, WString&& text)
    : text_(std::move(text)), font_(font), textColor_(textColor), outlineColor_(outlineColor) {
    render();
}

void StringTexture::render() {
    const std::int32_t width =
        font_->measureText(text_.c_str(), detail::FontManager::instance().deviceContext());
    const std::int32_t height = font_->metrics().descent + 2 * font_->outline() + font_->metrics().ascent;
    // A font without metrics (no face could be had at all) leaves nothing to show.
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto usedWidth = static_cast<std::uint32_t>(width);
    const auto rows = static_cast<std::uint32_t>(height);
    setSize(usedWidth, rows);
    // Rounds up to a multiple of 4: a width of 13 gives 16, and 16 stays 16.
    const std::uint32_t stride = (usedWidth + 3) & ~3u;
    std::vector<Color> pixels(std::size_t{stride} * rows);
    font_->drawText(text_.c_str(), textColor_, outlineColor_, stride, pixels.data(), stride * rows);
    upload(reinterpret_cast<const std::uint32_t*>(pixels.data()), stride * rows, stride);
}

} // namespace vx::game
