/*
 * Checks the glyph arithmetic on small hand-made bitmaps, without any font. Coverage bytes become
 * levels through gray4Level, glyphFromCoverage applies that to a whole bitmap and pads its rows to
 * gray4Pitch, and embolden then widens a finished glyph in place. Blank glyphs run through the
 * same steps, since they carry metrics but no levels.
 */
#include "platform/text/Gray4Glyph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::text::GlyphMetrics;
using platform::text::Gray4Glyph;

TEST(Gray4Glyph, QuantisesCoverageToSeventeenLevels) {
    // The pairs sit on the edges of rounding to the nearest sixteenth: (coverage + 8) / 16 gives 0
    // for 7, 1 for 8, 15 for 247 and 16 for 248.
    const struct {
        std::uint8_t coverage;
        std::uint8_t level;
    } cases[] = {{0, 0},   {7, 0},   {8, 1},    {15, 1},   {127, 8},
                 {128, 8}, {136, 9}, {247, 15}, {248, 16}, {255, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::text::gray4Level(c.coverage), c.level) << int(c.coverage);
    }
    // Over the whole byte range a higher coverage may never give a lower level.
    int previous = 0;
    for (int v = 0; v <= 255; ++v) {
        const int level = platform::text::gray4Level(std::uint8_t(v));
        EXPECT_GE(level, previous);
        EXPECT_LE(level, 16);
        previous = level;
    }
}

TEST(Gray4Glyph, PadsRowsToFourBytes) {
    EXPECT_EQ(platform::text::gray4Pitch(1), 4u);
    EXPECT_EQ(platform::text::gray4Pitch(4), 4u);
    EXPECT_EQ(platform::text::gray4Pitch(5), 8u);
    // Two rows of five in a source pitch of 6: the sixth byte and the padding are not copied.
    const std::uint8_t coverage[] = {255, 0, 128, 0, 255, 99, 0, 255, 0, 255, 0, 99};
    const Gray4Glyph glyph = platform::text::glyphFromCoverage(coverage, 5, 2, 6, -1, 7, 9);
    EXPECT_EQ(glyph.metrics.blackBoxX, 5u);
    EXPECT_EQ(glyph.metrics.blackBoxY, 2u);
    EXPECT_EQ(glyph.metrics.originX, -1);
    EXPECT_EQ(glyph.metrics.originY, 7);
    EXPECT_EQ(glyph.metrics.cellIncX, 9);
    // Each row is five levels and three zero bytes. A copied 99 would show up as a 6 in the sixth
    // place.
    const std::vector<std::uint8_t> expected{16, 0, 8, 0, 16, 0, 0, 0, 0, 16, 0, 16, 0, 0, 0, 0};
    EXPECT_EQ(glyph.levels, expected);
}

TEST(Gray4Glyph, EmptyBitmapIsBlank) {
    // With no rows and no columns there is nothing to read, so a null bitmap is allowed.
    const Gray4Glyph glyph = platform::text::glyphFromCoverage(nullptr, 0, 0, 0, 0, 0, 14);
    EXPECT_EQ(glyph.metrics.blackBoxX, 1u);
    EXPECT_EQ(glyph.metrics.blackBoxY, 1u);
    EXPECT_EQ(glyph.metrics.cellIncX, 14);
    EXPECT_TRUE(glyph.levels.empty());
}

TEST(Gray4Glyph, SyntheticBoldWidensByOneColumn) {
    struct Case {
        std::uint32_t width;
        std::vector<std::uint8_t> levels; // padded rows
        std::vector<std::uint8_t> bold;
    };
    const Case cases[] = {
        // 3 wide stays in a 4-byte row; the larger level wins where the shifted copy overlaps.
        {3, {16, 4, 8, 0, 0, 8, 2, 0}, {16, 16, 8, 8, 0, 8, 8, 2}},
        // 4 wide grows into an 8-byte row.
        {4, {1, 0, 0, 16}, {1, 1, 0, 16, 16, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The row count follows from the padded size: 8 levels at a pitch of 4 are two rows.
        const auto rows = static_cast<std::uint32_t>(c.levels.size() / platform::text::gray4Pitch(c.width));
        Gray4Glyph glyph{GlyphMetrics{c.width, rows, 2, 5, 10}, c.levels};
        // Each pixel becomes the larger of itself and its left neighbour: 0, 8, 2 turns into 0, 8,
        // 8, 2.
        platform::text::embolden(glyph);
        EXPECT_EQ(glyph.metrics.blackBoxX, c.width + 1);
        EXPECT_EQ(glyph.metrics.blackBoxY, rows);
        EXPECT_EQ(glyph.metrics.originX, 2);
        EXPECT_EQ(glyph.metrics.originY, 5);
        EXPECT_EQ(glyph.metrics.cellIncX, 11);
        EXPECT_EQ(glyph.levels, c.bold) << c.width;
    }
    // A blank glyph gains only the advance, 7 to 8; its box isn't widened.
    Gray4Glyph blank = platform::text::blankGlyph(0, 0, 7);
    platform::text::embolden(blank);
    EXPECT_EQ(blank.metrics.blackBoxX, 1u);
    EXPECT_EQ(blank.metrics.cellIncX, 8);
    EXPECT_TRUE(blank.levels.empty());
}

} // namespace
