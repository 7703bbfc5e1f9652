// Sanity checks on the installed Japanese fonts; exact shapes depend on the rasteriser and are not checked.
#include "platform/text/freetype/FreeTypeGlyphSource.h"
#include "platform/text/freetype/FaceMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace platform::text;

// One queried glyph. levels holds one byte per pixel in padded rows, and stays empty when size is
// 0 or glyphError.
struct Outline {
    std::uint32_t size = 0;
    GlyphMetrics metrics;
    std::vector<std::uint8_t> levels;
};

// Asks twice: the first call gets no buffer and only reports the size and metrics, the second
// fills a buffer of that size and has to return the same number.
Outline outlineOf(Font& font, char16_t code) {
    Outline out;
    out.size = font.glyphOutline(code, out.metrics, {});
    if (out.size != glyphError && out.size > 0) {
        out.levels.resize(out.size);
        EXPECT_EQ(font.glyphOutline(code, out.metrics, out.levels), out.size);
    }
    return out;
}

class RealFonts : public ::testing::Test {
protected:
    std::unique_ptr<Font> font(const char16_t* face, std::int32_t height,
                               std::int32_t weight = weightDontCare) {
        std::unique_ptr<Font> made = source.createFont({face, height, weight});
        EXPECT_NE(made, nullptr) << height;
        return made;
    }

    // A member, so it outlives the fonts that a test body holds as locals. GoogleTest builds the
    // fixture anew for each test.
    FreeTypeGlyphSource source;
};

TEST_F(RealFonts, CellHeightIsAscentPlusDescent) {
    const struct {
        const char16_t* face;
        std::int32_t height;
        std::int32_t ascent; // 0: only the sum is checked
    } cases[] = {
        {u"ＭＳ 明朝", 18, 14}, {u"ＭＳ 明朝", 20, 16}, {u"ＭＳ 明朝", 22, 0},     {u"ＭＳ 明朝", 24, 0},
        {u"ＭＳ 明朝", 30, 24}, {u"ＭＳ 明朝", 40, 32}, {u"ＭＳ ゴシック", 15, 0}, {u"ＭＳ ゴシック", 20, 0},
        {u"メイリオ", 20, 0},   {u"ＭＳ 明朝", 1, 0},   {u"ＭＳ 明朝", 333, 0},
    };
    for (const auto& c : cases) {
        // The font is a temporary that ends with this statement, so the metrics are kept by value.
        const TextMetrics metrics = font(c.face, c.height)->textMetrics();
        // A positive height is that of the whole cell: 18 with an ascent of 14 leaves a descent of
        // 4.
        EXPECT_EQ(metrics.ascent + metrics.descent, c.height) << c.height;
        EXPECT_GE(metrics.descent, 0) << c.height;
        if (c.ascent != 0) {
            EXPECT_EQ(metrics.ascent, c.ascent) << c.height;
        }
    }
}

TEST_F(RealFonts, NegativeHeightIsTheCharacterHeight) {
    // The em of IPAMincho is 2048 units against a cell of 1802 + 455, so an em of 30 pixels
    // makes a cell of 33 and a full-width advance of 30.
    auto em = font(u"ＭＳ 明朝", -30);
    // 30 * 1802 / 2048 is 26.4 and 30 * 455 / 2048 is 6.7; the expected values are these rounded
    // to the nearest pixel.
    EXPECT_EQ(em->textMetrics().ascent, 26);
    EXPECT_EQ(em->textMetrics().descent, 7);
    EXPECT_EQ(outlineOf(*em, u'明').metrics.cellIncX, 30);
    // A positive 30 is shared out over the cell instead, so the em is 30 * 2048 / 2257 = 27.2
    // pixels and the advance 27.
    EXPECT_EQ(outlineOf(*font(u"ＭＳ 明朝", 30), u'明').metrics.cellIncX, 27);
}

TEST_F(RealFonts, KanjiHasCoverageInPaddedRows) {
    auto mincho = font(u"ＭＳ 明朝", 30);
    const Outline o = outlineOf(*mincho, u'明');
    const GlyphMetrics& m = o.metrics;
    ASSERT_NE(o.size, glyphError);
    EXPECT_GT(m.blackBoxX, 10u);
    EXPECT_GT(m.blackBoxY, 10u);
    EXPECT_LE(m.blackBoxX, 30u);
    EXPECT_LE(std::int32_t(m.blackBoxY), 30);
    EXPECT_GT(m.originY, 0);
    // The black box may not rise above the ascent, or the glyph would leave its cell at the top.
    EXPECT_LE(m.originY, mincho->textMetrics().ascent);
    // Rounds the width up to a multiple of four: 27 columns take 28 bytes a row.
    const std::uint32_t pitch = (m.blackBoxX + 3) / 4 * 4;
    // Has to stop the test on failure, because the loops below index levels by pitch and row
    // count.
    ASSERT_EQ(o.size, pitch * m.blackBoxY);
    EXPECT_EQ(*std::max_element(o.levels.begin(), o.levels.end()), 16);
    for (std::uint32_t y = 0; y < m.blackBoxY; ++y) {
        // Only the padding columns are visited; for a width of 27 that is column 27 alone.
        for (std::uint32_t x = m.blackBoxX; x < pitch; ++x) {
            EXPECT_EQ(o.levels[y * pitch + x], 0) << x << "," << y;
        }
    }
    // Every level of the 17 can appear, none beyond.
    for (std::uint8_t level : o.levels) {
        ASSERT_LE(level, 16);
    }
}

TEST_F(RealFonts, SpaceIsBlankButAdvances) {
    for (const char16_t* face : {u"ＭＳ 明朝", u"ＭＳ ゴシック", u"メイリオ"}) {
        auto f = font(face, 30);
        const Outline o = outlineOf(*f, u' ');
        // Size 0 means nothing to draw and is distinct from glyphError. The black box is still 1
        // by 1, so a caller can't tell a blank glyph from the box alone.
        EXPECT_EQ(o.size, 0u);
        EXPECT_EQ(o.metrics.blackBoxX, 1u);
        EXPECT_EQ(o.metrics.blackBoxY, 1u);
        EXPECT_GT(o.metrics.cellIncX, 0);
    }
}

// Compares the same glyphs at both weights. The extra column goes to the right, so origin and row
// count stay put while the advance grows by one.
TEST_F(RealFonts, BoldAddsOneColumnAndOneAdvance) {
    auto plain = font(u"ＭＳ 明朝", 30);
    auto bold = font(u"ＭＳ 明朝", 30, weightBold);
    for (char16_t code : {u'明', u'A', u' '}) {
        const Outline p = outlineOf(*plain, code);
        const Outline b = outlineOf(*bold, code);
        EXPECT_EQ(b.metrics.cellIncX, p.metrics.cellIncX + 1) << int(code);
        EXPECT_EQ(b.metrics.originX, p.metrics.originX);
        EXPECT_EQ(b.metrics.originY, p.metrics.originY);
        EXPECT_EQ(b.metrics.blackBoxY, p.metrics.blackBoxY);
        // A space has no pixels to widen: its box stays 1 by 1, yet its advance has grown like the
        // others'.
        if (code == u' ') {
            EXPECT_EQ(b.metrics.blackBoxX, 1u);
            EXPECT_EQ(b.size, 0u);
        } else {
            EXPECT_EQ(b.metrics.blackBoxX, p.metrics.blackBoxX + 1) << int(code);
            // Where the glyph and its shifted copy overlap the larger level wins, so no full pixel
            // is lost: a row of 16, 4, 8 becomes 16, 16, 8, 8.
            EXPECT_GE(std::count(b.levels.begin(), b.levels.end(), 16),
                      std::count(p.levels.begin(), p.levels.end(), 16));
        }
    }
}

TEST_F(RealFonts, ProportionalStandInDiffersFromFixedPitch) {
    // "メイリオ" must not become the fixed-pitch Gothic: a narrow letter advances less.
    EXPECT_LT(outlineOf(*font(u"メイリオ", 20), u'i').metrics.cellIncX,
              outlineOf(*font(u"ＭＳ ゴシック", 20), u'i').metrics.cellIncX);
}

// The game lays its em dashes out half its faces' em apart, an em as wide as the height asked for:
// twenty of them make the 200-pixel volume bar of the settings screen at height 20. The full-width
// dash is U+2015.
TEST_F(RealFonts, EmDashIsHalfTheHeightWide) {
    for (const char16_t* face : {u"ＭＳ 明朝", u"ＭＳ ゴシック"}) {
        // 20 is a cell height and -20 an em height, yet both must give a dash of 10; the sign
        // doesn't matter here.
        for (std::int32_t height : {20, 40, -20}) {
            // Index 3 is the first character after the two full-width letters and the space, which
            // tells the two faces apart in the trace.
            SCOPED_TRACE(testing::Message() << (face[3] == u'明' ? "mincho " : "gothic ") << height);
            auto f = font(face, height);
            const Outline dash = outlineOf(*f, u'\u2014');
            const std::int32_t half = std::abs(height) / 2;
            EXPECT_EQ(dash.metrics.cellIncX, half);
            EXPECT_GE(dash.metrics.originX, 0);
            // The ink has to end within the dash's own advance, so that neighbouring dashes don't
            // run into each other.
            EXPECT_LE(dash.metrics.originX + std::int32_t(dash.metrics.blackBoxX), half);
            EXPECT_GT(std::int32_t(dash.metrics.blackBoxX), half / 2) << "still a dash, not a dot";
            // Only U+2014 is narrowed; U+2015 keeps the advance of a kanji.
            EXPECT_EQ(outlineOf(*f, u'\u2015').metrics.cellIncX, outlineOf(*f, u'明').metrics.cellIncX);
        }
    }
}

TEST_F(RealFonts, LoneSurrogateGivesTheMissingGlyph) {
    auto f = font(u"ＭＳ 明朝", 20);
    // The high and the low half of one surrogate pair. glyphOutline takes a single UTF-16 unit, so
    // either half can reach it alone and must still yield a glyph that advances.
    for (char16_t unit : {char16_t(0xD83D), char16_t(0xDE00)}) {
        const Outline o = outlineOf(*f, unit);
        EXPECT_NE(o.size, glyphError);
        EXPECT_GT(o.metrics.cellIncX, 0);
    }
}

TEST(FaceTable, MapsTheGameFacesToInstalledOnes) {
    const struct {
        std::u16string face;
        std::string family;
    } cases[] = {
        {u"ＭＳ 明朝", "IPAMincho"},
        {u"ＭＳ ゴシック", "IPAGothic"},
        {u"メイリオ", "IPAPGothic"},
        {u"IPAPMincho", "IPAPMincho"}, // other names go to fontconfig as they are
    };
    FaceMatcher matcher;
    for (const auto& c : cases) {
        // familyFor only translates the name; match below also has to find an installed font for
        // it.
        EXPECT_EQ(FaceMatcher::familyFor(c.face), c.family);
        ::testing::internal::CaptureStderr();
        const std::optional<FaceMatch> match = matcher.match(c.face, weightDontCare);
        // A fallback is reported on stderr, so silence here confirms a direct match.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(match);
        // fontconfig offers its closest font even for a name it doesn't know, so a result alone
        // proves nothing: the family has to be compared.
        EXPECT_EQ(match->family, c.family);
        EXPECT_FALSE(match->fellBack);
        EXPECT_FALSE(match->file.empty());
    }
    // Near misses of a table name are not in the table.
    EXPECT_EQ(FaceMatcher::familyFor(u"MS 明朝"), "MS 明朝");
    // The name above has ASCII letters and this one lacks the space. Lookup is exact, and a miss
    // returns the name itself in UTF-8.
    EXPECT_EQ(FaceMatcher::familyFor(u"ＭＳ明朝"), "ＭＳ明朝");
}

TEST(FaceTable, UnknownFaceFallsBackToAJapaneseFaceAndSaysSo) {
    FreeTypeGlyphSource source;
    ::testing::internal::CaptureStderr();
    std::unique_ptr<Font> font = source.createFont({u"存在しない書体", 20});
    // Ends the capture before the assertion below can leave the test, so that stderr is restored
    // in either case.
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(said.find("存在しない書体"), std::string::npos) << said;
    EXPECT_EQ(said.find("no Japanese"), std::string::npos) << said;
    EXPECT_EQ(font->textMetrics().ascent + font->textMetrics().descent, 20);
    // The substitute has to draw a kanji with real extent, not just exist.
    const Outline o = outlineOf(*font, u'明');
    EXPECT_GT(o.size, 0u);
    EXPECT_GT(o.metrics.blackBoxX, 5u);
}

} // namespace
