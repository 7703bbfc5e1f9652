#pragma once
// Glyph source for tests: small hand-made glyphs, the same at every height, and a record of
// every font asked for.
//
// Metrics of a font of height h: descent = |h| / 4, ascent = |h| - descent.
// Built-in glyphs (levels 0..16, origin = left and top above the baseline, advance):
//   ' '  blank 1 x 1, no bytes,           origin (0, 0),  advance 3
//   'I'  1 x 3 of 16,                     origin (1, 3),  advance 3
//   '#'  2 x 2: 16 8 / 4 0,               origin (0, 2),  advance 3
//   '+'  3 x 3 cross of 16 (corners 0),   origin (0, 3),  advance 4
//   '_'  4 x 1 of 16,                     origin (-1, 0), advance 2 (starts left of the pen, sits under the
//   baseline)
// Any other code unit cannot be loaded (glyphError) unless setGlyph gave it.
// A bold request gets the shared synthetic bold, as the real backend does for faces without one.
#include "platform/text/GlyphSource.h"

#include <map>
#include <vector>

namespace platform::text {

class FakeGlyphSource : public GlyphSource {
public:
    FakeGlyphSource();

    // Adds or replaces a glyph for every font made afterwards.
    void setGlyph(char16_t code, Gray4Glyph glyph);
    // Levels given as rows of exactly width values; they are padded to 4-byte rows here.
    static Gray4Glyph makeGlyph(std::uint32_t width, const std::vector<std::uint8_t>& levels,
                                std::int32_t originX, std::int32_t originY, std::int16_t cellIncX);

    std::unique_ptr<Font> createFont(const FontRequest& request) override;
    // Every createFont request, in order.
    const std::vector<FontRequest>& requests() const { return requests_; }

private:
    std::map<char16_t, Gray4Glyph> glyphs_;
    std::vector<FontRequest> requests_;
};

} // namespace platform::text
