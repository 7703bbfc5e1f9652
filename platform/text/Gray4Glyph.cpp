/*
 * Builds glyphs of 0..16 levels with padded rows from bitmaps of another row pitch, and can
 * thicken them afterwards. glyphFromCoverage and glyphFromLevels share padRows and differ only in
 * the function applied per pixel; embolden relies on the row layout that padRows produces.
 */
#include "platform/text/Gray4Glyph.h"

#include <algorithm>
#include <cassert>

namespace platform::text {

std::uint32_t gray4Pitch(std::uint32_t width) {
    // Adding 3 and clearing the two low bits rounds up: 5 gives 8, while 8 stays 8.
    return (width + 3) & ~std::uint32_t{3};
}

std::uint8_t gray4Level(std::uint8_t coverage) {
    // Adding 127, about half the divisor, rounds to nearest: coverage 7 gives 239 / 255 = 0, and 8
    // gives 255 / 255 = 1.
    return static_cast<std::uint8_t>((coverage * gray4Levels + 127) / 255);
}

Gray4Glyph blankGlyph(std::int32_t originX, std::int32_t originY, std::int16_t cellIncX) {
    return Gray4Glyph{GlyphMetrics{1, 1, originX, originY, cellIncX}, {}};
}

namespace {

// source points at the top row and sourcePitch is the signed step to the row below, so a negative
// pitch reads a bottom-up bitmap.
template <class Level>
Gray4Glyph padRows(const std::uint8_t* source, std::uint32_t width, std::uint32_t rows,
                   std::int32_t sourcePitch, GlyphMetrics metrics, Level level) {
    if (width == 0 || rows == 0) {
        return blankGlyph(metrics.originX, metrics.originY, metrics.cellIncX);
    }
    metrics.blackBoxX = width;
    metrics.blackBoxY = rows;
    Gray4Glyph glyph{metrics, {}};
    const std::uint32_t pitch = gray4Pitch(width);
    // The zero fill sets the padding, since the loop writes only width bytes of each row.
    glyph.levels.assign(std::size_t{pitch} * rows, 0);
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = source + std::ptrdiff_t{sourcePitch} * y;
        std::transform(row, row + width, glyph.levels.begin() + std::ptrdiff_t{pitch} * y, level);
    }
    return glyph;
}

} // namespace

Gray4Glyph glyphFromCoverage(const std::uint8_t* coverage, std::uint32_t width, std::uint32_t rows,
                             std::int32_t sourcePitch, std::int32_t originX, std::int32_t originY,
                             std::int16_t cellIncX) {
    return padRows(coverage, width, rows, sourcePitch, GlyphMetrics{0, 0, originX, originY, cellIncX},
                   gray4Level);
}

Gray4Glyph glyphFromLevels(const std::uint8_t* levels, std::uint32_t width, std::uint32_t rows,
                           std::int32_t sourcePitch, std::int32_t originX, std::int32_t originY,
                           std::int16_t cellIncX) {
    return padRows(levels, width, rows, sourcePitch, GlyphMetrics{0, 0, originX, originY, cellIncX},
                   [](std::uint8_t level) {
                       assert(level <= gray4Levels);
                       return level;
                   });
}

void embolden(Gray4Glyph& glyph) {
    GlyphMetrics& m = glyph.metrics;
    ++m.cellIncX;
    if (glyph.levels.empty()) {
        return;
    }
    const std::uint32_t oldPitch = gray4Pitch(m.blackBoxX);
    // One more column can lengthen the row: 4 columns take 4 bytes, 5 take 8. The rows therefore
    // go into a new buffer.
    const std::uint32_t width = m.blackBoxX + 1;
    const std::uint32_t pitch = gray4Pitch(width);
    assert(glyph.levels.size() == std::size_t{oldPitch} * m.blackBoxY);
    std::vector<std::uint8_t> bold(std::size_t{pitch} * m.blackBoxY, 0);
    for (std::uint32_t y = 0; y < m.blackBoxY; ++y) {
        const std::uint8_t* row = glyph.levels.data() + std::size_t{oldPitch} * y;
        std::uint8_t* out = bold.data() + std::size_t{pitch} * y;
        for (std::uint32_t x = 0; x < width; ++x) {
            // A row 3 9 0 becomes 3 9 9 0. The bounds tests supply 0 beyond both ends, so padding
            // is never read as a pixel.
            const std::uint8_t here = x < m.blackBoxX ? row[x] : 0;
            const std::uint8_t left = x > 0 ? row[x - 1] : 0;
            out[x] = std::max(here, left);
        }
    }
    // Changed only after the loop, which needs the old width.
    m.blackBoxX = width;
    glyph.levels = std::move(bold);
}

} // namespace platform::text
