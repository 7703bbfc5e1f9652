/*
 * Looks a font up by walking the list of those already made and builds a missing one in immortal
 * memory, so a returned pointer stays valid while the list grows.
 */
#include "engine/game/FontManager.h"

#include "engine/core/ImmortalAllocator.h"

#include <new>

namespace vx::game::detail {

FontManager::~FontManager() {
    for (Font* font : fonts_) {
        // Placement new in getFont calls for an explicit destructor call; delete would give the
        // heap memory it never handed out.
        font->~Font();
    }
}

Font* FontManager::getFont(const WString& face, std::int32_t height, std::int32_t outline,
                           std::uint8_t style) {
    for (Font* font : fonts_) {
        // All four values are compared as given, so styles 0x1 and 0x3 make two fonts although
        // both ask for bold.
        if (font->face() == face && font->height() == height && font->outline() == outline &&
            font->style() == style) {
            return font;
        }
    }
    const platform::text::FontRequest request{std::u16string(face.begin(), face.end()), height,
                                              (style & fontBold) != 0 ? platform::text::weightBold
                                                                      : platform::text::weightDontCare};
    void* memory = ImmortalStaticAllocator::allocate(sizeof(Font));
    Font* font = new (memory)
        Font(face, height, outline, style, platform::text::glyphSource().createFont(request), context_);
    fonts_.push_back(font);
    return font;
}

void FontManager::onReset() {
    context_ = platform::text::DeviceContext();
}

} // namespace vx::game::detail
