#pragma once
// A font of the text rasteriser: a glyph source font at one cell height, with an outline width,
// and the glyphs it has prepared so far. A glyph is fetched from the glyph source once and kept
// as a 0..255 coverage plane and, with an outline, a mask plane: the coverage dilated by the
// outline width. Fonts and glyphs live in the immortal allocator and are never freed.
#include "engine/core/WString.h"
#include "engine/game/Color.h"
#include "platform/text/DeviceContext.h"
#include "platform/text/GlyphSource.h"

#include <boost/noncopyable.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace vx::game {

// Header of a prepared glyph; the coverage plane (pitch x rows bytes) follows it, then the mask
// plane ((rows + 2 x outline) x maskPitch bytes) when the font has an outline and the glyph is not
// a space.
struct Glyph {
    std::int16_t originX;   // left of the black box from the pen
    std::int16_t top;       // row of the black box's top, counted from the font's ascent line
    std::int16_t pitch;     // bytes per coverage row
    std::int16_t rows;      // coverage rows
    std::int16_t maskPitch; // bytes per mask row
    std::int16_t advance;   // pen step

    std::uint8_t* coverage() { return reinterpret_cast<std::uint8_t*>(this + 1); }
    const std::uint8_t* coverage() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
    std::uint8_t* mask() { return coverage() + pitch * rows; }
    const std::uint8_t* mask() const { return coverage() + pitch * rows; }
};
static_assert(sizeof(Glyph) == 12);

class Font : private boost::noncopyable {
public:
    // Takes over the glyph source font (null when there was none: every glyph is then empty) and
    // reads its metrics through the device context.
    Font(const WString& face, std::int32_t height, std::int32_t outline, std::uint8_t style,
         std::unique_ptr<platform::text::Font> handle, platform::text::DeviceContext& context);

    // Width in pixels of the text up to its terminating zero: the advances, plus
    // (outline + 1) / 2 + 2. Prepares every glyph the text needs.
    std::int32_t measureText(const char16_t* text, platform::text::DeviceContext& context);
    // Rasterises the text into pixelCount colours, rows stride pixels apart, with the baseline at
    // row ascent + outline; measureText of the same text comes first. Pixels outside the buffer
    // are skipped.
    void drawText(const char16_t* text, Color textColor, Color outlineColor, std::uint32_t stride,
                  Color* pixels, std::uint32_t pixelCount) const;

    const WString& face() const { return face_; }
    std::int32_t height() const { return height_; }
    std::int32_t outline() const { return outline_; }
    std::uint8_t style() const { return style_; }
    const platform::text::TextMetrics& metrics() const { return metrics_; }
    // The prepared glyph of a code unit, or null.
    const Glyph* glyph(char16_t code) const;

private:
    using Page = std::array<Glyph*, 256>;

    Glyph* prepareGlyph(char16_t code, platform::text::DeviceContext& context);
    void drawOutlines(const char16_t* text, std::uint32_t stride, Color* pixels, std::uint32_t rows) const;
    void drawGlyphs(const char16_t* text, Color textColor, std::uint32_t stride, Color* pixels,
                    std::uint32_t rows) const;

    WString face_;
    std::int32_t height_;
    std::int32_t outline_;
    std::uint8_t style_;
    std::unique_ptr<platform::text::Font> handle_;
    platform::text::TextMetrics metrics_;
    // Per high byte of the code unit, a page of glyphs per low byte; null until first needed.
    std::array<Page*, 256> pages_{};
};

} // namespace vx::game
