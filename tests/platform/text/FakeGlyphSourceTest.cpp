/*
 * Pins down how the fake glyph source behaves, so that other tests can rely on its exact numbers.
 * A source creates fonts and records each request; a font gives metrics and glyph bitmaps, either
 * directly or through the device context it is selected into. Bitmaps are fetched in two steps: a
 * call with an empty buffer returns the size, and a second call fills a buffer of that size. The
 * last test swaps the global source and puts it back.
 */
#include "platform/text/test/FakeGlyphSource.h"
#include "platform/text/DeviceContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace platform::text;

class FakeSource : public ::testing::Test {
protected:
    // Runs the size query and then the fill, and checks that both report the same size. The
    // metrics are those of the second call.
    std::vector<std::uint8_t> levelsOf(Font& font, char16_t code, GlyphMetrics& metrics) {
        const std::uint32_t size = font.glyphOutline(code, metrics, {});
        EXPECT_NE(size, glyphError);
        std::vector<std::uint8_t> levels(size);
        EXPECT_EQ(font.glyphOutline(code, metrics, levels), size);
        return levels;
    }

    FakeGlyphSource source;
};

TEST_F(FakeSource, MetricsFollowTheHeight) {
    // The expected values fit a descent of a quarter of the height, rounded down, with the ascent
    // taking the rest: 18 gives 4 and 14, 3 gives 0 and 3. The sign of the height is ignored, so
    // -16 gives 4 and 12.
    const struct {
        std::int32_t height;
        TextMetrics metrics;
    } cases[] = {{20, {15, 5}}, {18, {14, 4}}, {-16, {12, 4}}, {3, {3, 0}}};
    for (const auto& c : cases) {
        const TextMetrics metrics = source.createFont({u"ＭＳ 明朝", c.height})->textMetrics();
        EXPECT_EQ(metrics.ascent, c.metrics.ascent) << c.height;
        EXPECT_EQ(metrics.descent, c.metrics.descent) << c.height;
    }
}

TEST_F(FakeSource, RecordsEveryRequest) {
    source.createFont({u"ＭＳ 明朝", 40, weightDontCare});
    source.createFont({u"ＭＳ ゴシック", 15, weightBold});
    ASSERT_EQ(source.requests().size(), 2u);
    EXPECT_EQ(source.requests()[0].face, u"ＭＳ 明朝");
    EXPECT_EQ(source.requests()[0].height, 40);
    EXPECT_EQ(source.requests()[1].face, u"ＭＳ ゴシック");
    EXPECT_EQ(source.requests()[1].weight, weightBold);
}

TEST_F(FakeSource, GivesTheHandMadeGlyphs) {
    auto font = source.createFont({u"x", 20});
    GlyphMetrics m;
    // Rows are padded to 4 bytes, so this glyph of 2 by 2 pixels takes 8: 16 and 8 in the first
    // row, 4 and 0 in the second.
    EXPECT_EQ(levelsOf(*font, u'#', m), (std::vector<std::uint8_t>{16, 8, 0, 0, 4, 0, 0, 0}));
    EXPECT_EQ(m.blackBoxX, 2u);
    EXPECT_EQ(m.blackBoxY, 2u);
    EXPECT_EQ(m.originY, 2);
    EXPECT_EQ(m.cellIncX, 3);

    // A blank glyph has no bytes yet reports a black box of 1 by 1, so emptiness shows in the size
    // and not in the box.
    EXPECT_TRUE(levelsOf(*font, u' ', m).empty());
    EXPECT_EQ(m.blackBoxX, 1u);
    EXPECT_EQ(m.blackBoxY, 1u);
    EXPECT_EQ(m.cellIncX, 3);

    EXPECT_EQ(levelsOf(*font, u'_', m).size(), 4u);
    // The box may start left of the pen position.
    EXPECT_EQ(m.originX, -1);
    EXPECT_EQ(m.originY, 0);
}

TEST_F(FakeSource, OutlineCallFollowsTheSizeQueryContract) {
    auto font = source.createFont({u"x", 20});
    GlyphMetrics m;
    EXPECT_EQ(font->glyphOutline(u'+', m, {}), 12u); // 3 rows of 4 bytes

    // One byte short of the 12 needed: the call is refused and leaves the buffer untouched.
    std::vector<std::uint8_t> small(11, 0xAA);
    EXPECT_EQ(font->glyphOutline(u'+', m, small), glyphError);
    EXPECT_EQ(small, std::vector<std::uint8_t>(11, 0xAA));

    // Four bytes too many: the surplus keeps its 0xAA filling.
    std::vector<std::uint8_t> large(16, 0xAA);
    EXPECT_EQ(font->glyphOutline(u'+', m, large), 12u);
    EXPECT_EQ(large,
              (std::vector<std::uint8_t>{0, 16, 0, 0, 16, 16, 16, 0, 0, 16, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA}));

    // The stale value shows that a failed call clears the metrics.
    m.cellIncX = 99;
    EXPECT_EQ(font->glyphOutline(u'明', m, {}), glyphError);
    EXPECT_EQ(m.cellIncX, 0);
    EXPECT_EQ(m.blackBoxX, 0u);
}

TEST_F(FakeSource, SetGlyphReachesLaterFontsOnly) {
    auto before = source.createFont({u"x", 20});
    source.setGlyph(u'明', FakeGlyphSource::makeGlyph(1, {16, 8}, 0, 2, 5));
    auto after = source.createFont({u"x", 20});
    GlyphMetrics m;
    // This font was created before setGlyph, so the new glyph stays unknown to it.
    EXPECT_EQ(before->glyphOutline(u'明', m, {}), glyphError);
    EXPECT_EQ(levelsOf(*after, u'明', m), (std::vector<std::uint8_t>{16, 0, 0, 0, 8, 0, 0, 0}));
    EXPECT_EQ(m.cellIncX, 5);
}

TEST_F(FakeSource, BoldUsesTheSyntheticBold) {
    auto bold = source.createFont({u"x", 20, weightBold});
    GlyphMetrics m;
    // The second column still fits into the 4 bytes of a row, so the size stays at 12, while the
    // advance grows from 3 to 4.
    EXPECT_EQ(levelsOf(*bold, u'I', m),
              (std::vector<std::uint8_t>{16, 16, 0, 0, 16, 16, 0, 0, 16, 16, 0, 0}));
    EXPECT_EQ(m.blackBoxX, 2u);
    EXPECT_EQ(m.cellIncX, 4);
}

TEST_F(FakeSource, DeviceContextAsksTheSelectedFont) {
    auto small = source.createFont({u"x", 8});
    auto large = source.createFont({u"x", 40});
    DeviceContext dc;
    GlyphMetrics m;
    // With no font selected the metrics are zero and outlines fail.
    EXPECT_EQ(dc.textMetrics().ascent, 0);
    EXPECT_EQ(dc.glyphOutline(u'I', m, {}), glyphError);

    EXPECT_EQ(dc.selectObject(small.get()), nullptr);
    EXPECT_EQ(dc.textMetrics().ascent, 6);
    // Selecting returns the previous font, which is null the first time.
    EXPECT_EQ(dc.selectObject(large.get()), small.get());
    EXPECT_EQ(dc.textMetrics().ascent, 30);
    // Still 3 rows at height 40: the glyph bitmaps do not scale with the font, only the text
    // metrics do.
    EXPECT_EQ(dc.glyphOutline(u'I', m, {}), 12u);
    EXPECT_EQ(m.cellIncX, 3);
}

TEST(GlyphSourceSelection, InstalledSourceServesUntilReset) {
    auto fake = std::make_unique<FakeGlyphSource>();
    // Kept because the move below empties fake; it is used only while the source is installed.
    FakeGlyphSource* raw = fake.get();
    installGlyphSource(std::move(fake));
    EXPECT_EQ(&glyphSource(), raw);
    glyphSource().createFont({u"ＭＳ 明朝", 18});
    EXPECT_EQ(raw->requests().size(), 1u);
    installGlyphSource(nullptr);
    // Tests the type of the current source instead of comparing with raw, which may dangle after
    // the reset.
    EXPECT_EQ(dynamic_cast<FakeGlyphSource*>(&glyphSource()), nullptr);
}

} // namespace
