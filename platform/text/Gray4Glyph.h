#pragma once
// A glyph in GGO_GRAY4 form and the operations both backends share on it.
#include <cstdint>
#include <vector>

namespace platform::text {

inline constexpr std::uint8_t gray4Levels = 16; // highest level; 17 levels in all

struct GlyphMetrics {
    std::uint32_t blackBoxX = 0;
    std::uint32_t blackBoxY = 0;
    std::int32_t originX = 0; // left of the black box from the pen
    std::int32_t originY = 0; // top of the black box above the baseline
    std::int16_t cellIncX = 0;
};

struct Gray4Glyph {
    GlyphMetrics metrics;
    // blackBoxY rows of gray4Pitch(blackBoxX) levels, top-down; empty for a blank glyph.
    std::vector<std::uint8_t> levels;
};

// Row length in bytes: the width raised to a multiple of 4.
std::uint32_t gray4Pitch(std::uint32_t width);
// 0..255 coverage to 0..16, rounded.
std::uint8_t gray4Level(std::uint8_t coverage);
// A blank glyph as GDI reports it: 1 x 1 black box, no bytes.
Gray4Glyph blankGlyph(std::int32_t originX, std::int32_t originY, std::int16_t cellIncX);
// Quantises width x rows of 0..255 coverage (rows sourcePitch bytes apart) into a glyph;
// an empty bitmap gives a blank glyph.
Gray4Glyph glyphFromCoverage(const std::uint8_t* coverage, std::uint32_t width, std::uint32_t rows,
                             std::int32_t sourcePitch, std::int32_t originX, std::int32_t originY,
                             std::int16_t cellIncX);
// The same for levels that are already 0..16.
Gray4Glyph glyphFromLevels(const std::uint8_t* levels, std::uint32_t width, std::uint32_t rows,
                           std::int32_t sourcePitch, std::int32_t originX, std::int32_t originY,
                           std::int16_t cellIncX);
// Synthetic bold: every row OR-ed with itself shifted one pixel right (larger level wins),
// one more column and one more pixel of advance. A blank glyph only gains the advance.
void embolden(Gray4Glyph& glyph);

} // namespace platform::text
