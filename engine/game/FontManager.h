#pragma once
// Makes the text rasteriser's fonts on request and keeps them for the rest of the run, together
// with the memory device context their glyphs are fetched through.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/Singleton.h"
#include "engine/core/WString.h"
#include "engine/game/DeviceLostListener.h"
#include "engine/game/Font.h"
#include "platform/text/DeviceContext.h"

#include <cstdint>
#include <vector>

namespace vx::game::detail {

// Style bits of getFont.
inline constexpr std::uint8_t fontBold = 0x1;
inline constexpr std::uint8_t fontItalic = 0x2;
inline constexpr std::uint8_t fontStrikeOut = 0x4;
inline constexpr std::uint8_t fontUnderline = 0x8;

class FontManager : public Singleton<FontManager>, public DeviceLostListener {
public:
    // The font of that face, cell height, outline width and style, made on first request. Bold
    // (style bit 0x1) asks the glyph source for a bold weight; the other bits change no glyph.
    Font* getFont(const WString& face, std::int32_t height, std::int32_t outline, std::uint8_t style);

    platform::text::DeviceContext& deviceContext() { return context_; }

    void onLost() override {}
    // A new device context.
    void onReset() override;

private:
    friend Singleton<FontManager>;
    FontManager() = default;
    // The fonts' records stay in the immortal allocator; their glyph source fonts end here.
    ~FontManager();

    std::vector<Font*, AllocatorForSTL<Font*>> fonts_;
    platform::text::DeviceContext context_;
};

} // namespace vx::game::detail
