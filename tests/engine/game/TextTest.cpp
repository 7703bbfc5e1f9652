// The text rasteriser: glyph records, outline masks, widths and the two passes on hand-made
// glyphs of the fake glyph source; the font manager and string textures on the recording device;
// and a few checks on the installed fonts.
#include "engine/core/MakeShared.h"
#include "engine/game/Font.h"
#include "engine/game/FontManager.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/StringImage.h"
#include "engine/game/StringTexture.h"
#include "platform/text/test/FakeGlyphSource.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/CapturingBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::text::FakeGlyphSource;
using vx::game::Color;
using vx::game::Font;
using vx::game::Glyph;
using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

constexpr std::int32_t height = 20; // the fake source's ascent 15, descent 5

// A font over the fake glyph source, with a glyph 'o' of one fully covered pixel added.
class FakeFont {
public:
    // The glyph arguments are width, grey levels, x origin, height above the baseline and advance,
    // with 16 as full coverage. For '^' the top lands at 15 - 17 = -2, two rows above the picture,
    // and the x origin is -3.
    explicit FakeFont(std::int32_t outline) {
        source_.setGlyph(u'o', FakeGlyphSource::makeGlyph(1, {16}, 0, 1, 3));
        // Reaches above the ascent line and left of the pen: clipped at the buffer's edges.
        source_.setGlyph(u'^', FakeGlyphSource::makeGlyph(2, {16, 16, 16, 16}, -3, 17, 2));
        font_ = std::make_unique<Font>(vx::WString(u"fake"), height, outline, 0,
                                       source_.createFont({u"fake", height, 0}), context_);
    }

    Font& font() { return *font_; }
    std::int32_t measure(const char16_t* text) { return font_->measureText(text, context_); }
    // Measures the single character first, because measureText() gets the device context while the
    // lookup gets only the code. The pointer is dereferenced unchecked, so the lookup must find a
    // record.
    const Glyph& glyph(char16_t code) {
        const char16_t text[] = {code, 0};
        measure(text);
        return *font_->glyph(code);
    }

    // The text as StringTexture lays it out: width x (ascent + descent + 2 outline), stride
    // rounded up to 4.
    struct Picture {
        std::uint32_t width, height, stride;
        std::vector<Color> pixels;
        std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * stride + x].value; }
    };
    Picture render(const char16_t* text, Color textColor, Color outlineColor) {
        const auto width = static_cast<std::uint32_t>(measure(text));
        const auto rows = static_cast<std::uint32_t>(15 + 5 + 2 * font_->outline());
        // Adding 3 and clearing the two low bits rounds up to a multiple of 4: width 7 gives 8 and
        // width 10 gives 12.
        const std::uint32_t stride = (width + 3) & ~3u;
        // The filler is a colour that no test expects, so a pixel that drawText() leaves unwritten
        // shows up, in the background and in the padding.
        std::vector<Color> pixels(stride * rows, Color(0x12345678));
        font_->drawText(text, textColor, outlineColor, stride, pixels.data(), stride * rows);
        return {width, rows, stride, std::move(pixels)};
    }

private:
    // Members are destroyed in reverse order, so the font goes first, before the context and the
    // source it was made from.
    FakeGlyphSource source_;
    platform::text::DeviceContext context_;
    std::unique_ptr<Font> font_;
};

Bytes coverageOf(const Glyph& glyph) {
    return {glyph.coverage(), glyph.coverage() + glyph.pitch * glyph.rows};
}

// The mask is taller than the glyph by the outline above and below: 'o' with outline 2 has 1 + 4
// rows of 8 bytes. The outline passed must be the font's own, or the range is wrong.
Bytes maskOf(const Glyph& glyph, std::int32_t outline) {
    return {glyph.mask(), glyph.mask() + glyph.maskPitch * (glyph.rows + 2 * outline)};
}

TEST(FontTest, GlyphRecordsScaleTheGreyLevelsAndPadTheirRows) {
    FakeFont plain(0);
    const Glyph& hash = plain.glyph(u'#');
    EXPECT_EQ(hash.originX, 0);
    EXPECT_EQ(hash.top, 15 - 2);
    EXPECT_EQ(hash.pitch, 4);
    EXPECT_EQ(hash.rows, 2);
    EXPECT_EQ(hash.maskPitch, 4);
    EXPECT_EQ(hash.advance, 3);
    // Rows of two pixels are padded to four bytes; 127 and 63 are a half and a quarter of 255,
    // rounded down.
    EXPECT_EQ(coverageOf(hash), (Bytes{255, 127, 0, 0, 63, 0, 0, 0}));

    FakeFont outlined(2);
    const Glyph& underscore = outlined.glyph(u'_');
    EXPECT_EQ(underscore.originX, -1);
    EXPECT_EQ(underscore.top, 15);
    EXPECT_EQ(underscore.pitch, 4);
    EXPECT_EQ(underscore.maskPitch, 8);
    // The outline adds 2 x 3 / 2 = 3 to the glyph's own advance of 2. In whole numbers outline 1
    // adds 1 and outline 3 adds 4.
    EXPECT_EQ(underscore.advance, 2 * 3 / 2 + 2);
    const Glyph& space = outlined.glyph(u' ');
    EXPECT_EQ(space.advance, 3 + 3);
    EXPECT_EQ(coverageOf(space), (Bytes{0, 0, 0, 0})) << "a space keeps an empty 1 x 1 box";

    const Glyph& missing = outlined.glyph(u'?');
    EXPECT_EQ(missing.rows, 0) << "a glyph the source cannot give is empty";
    EXPECT_EQ(missing.advance, 3);
}

TEST(FontTest, OutlineMasksDilateTheCoverage) {
    // Outline 1 takes all nine offsets of the 3 x 3 square.
    FakeFont one(1);
    // Each mask cell holds the largest coverage within reach, not a sum. The top right cell
    // touches only the 127 of the first row, and the bottom row touches only the 63 of the second,
    // which leaves its last cell 0.
    EXPECT_EQ(maskOf(one.glyph(u'#'), 1), (Bytes{255, 255, 255, 127, //
                                                 255, 255, 255, 127, //
                                                 255, 255, 255, 127, //
                                                 63, 63, 63, 0}));
    // Outline 2: the 5 x 5 square without its four corners, the pixel itself at (2, 2).
    FakeFont two(2);
    EXPECT_EQ(maskOf(two.glyph(u'o'), 2), (Bytes{0,   255, 255, 255, 0,   0, 0, 0, //
                                                 255, 255, 255, 255, 255, 0, 0, 0, //
                                                 255, 255, 255, 255, 255, 0, 0, 0, //
                                                 255, 255, 255, 255, 255, 0, 0, 0, //
                                                 0,   255, 255, 255, 0,   0, 0, 0}));
    // Outline 3: a 7 x 7 square whose corners lose three cells each.
    FakeFont three(3);
    const Bytes mask = maskOf(three.glyph(u'o'), 3);
    // Of 49 cells 37 remain. The count runs over the padding column too, so a pad byte of 255
    // would raise it.
    EXPECT_EQ(std::count(mask.begin(), mask.end(), 255), 49 - 4 * 3);
    EXPECT_EQ(mask[0 * 8 + 1], 0);
    EXPECT_EQ(mask[0 * 8 + 2], 255);
}

// The outline's share at the end of a text is half of it rounded up: 0, 1, 1 and 2 for outlines 0
// to 3. Outline 3 with "I" gives 3 + 4 for the glyph, then 2 and the fixed 2, so 11. An empty text
// keeps only the last two parts.
TEST(FontTest, WidthsAreTheAdvancesPlusHalfTheOutlinePlusTwo) {
    const struct {
        std::int32_t outline;
        const char16_t* text;
        std::int32_t width;
    } cases[] = {
        {0, u"", 2}, {0, u"I#", 3 + 3 + 2}, {0, u"++", 10},       {1, u"I#", 4 + 4 + 1 + 2},
        {2, u"", 3}, {2, u" ", 6 + 1 + 2},  {3, u"I", 7 + 2 + 2},
    };
    for (const auto& test : cases) {
        FakeFont font(test.outline);
        EXPECT_EQ(font.measure(test.text), test.width)
            << "outline " << test.outline << " text of " << std::u16string(test.text).size();
    }
}

// Tests the order of the two passes as well as the blending: the mask is drawn before the glyph,
// so partly covered glyph pixels mix with the outline colour and not with the transparent
// background.
TEST(FontTest, GlyphsAreBlendedOverTheirOutlines) {
    FakeFont font(1);
    const FakeFont::Picture picture = font.render(u"#", 0xFFFFFFFF, 0xFF000000);
    ASSERT_EQ(picture.width, 7u);
    ASSERT_EQ(picture.height, 22u);
    // Background: the outline colour at alpha 0; the mask sits at (originX, top) = (0, 13).
    EXPECT_EQ(picture.at(0, 0), 0x00000000u);
    EXPECT_EQ(picture.at(3, 13), 0x7F000000u) << "mask 127 over alpha 0";
    EXPECT_EQ(picture.at(0, 13), 0xFF000000u);
    EXPECT_EQ(picture.at(0, 16), 0x3F000000u);
    EXPECT_EQ(picture.at(3, 16), 0x00000000u);
    // The glyph sits one pixel in: full coverage replaces, a half moves 127/256 of the way.
    EXPECT_EQ(picture.at(1, 14), 0xFFFFFFFFu);
    // White over opaque black: 127 x 255 / 256 rounds down to 126, 0x7E, and the coverage of 63
    // below gives 62, 0x3E.
    EXPECT_EQ(picture.at(2, 14), 0xFF7E7E7Eu);
    EXPECT_EQ(picture.at(1, 15), 0xFF3E3E3Eu);
    EXPECT_EQ(picture.at(2, 15), 0xFF000000u);
    EXPECT_EQ(picture.at(6, 21), 0x00000000u);

    // The text colour's own alpha is ignored; without outline the background is transparent.
    FakeFont plain(0);
    const FakeFont::Picture bare = plain.render(u"#", 0x20FF8040, 0xFF00FF00);
    EXPECT_EQ(bare.at(0, 13), 0xFFFF8040u);
    EXPECT_EQ(bare.at(1, 13), 0x7FFF8040u) << "onto transparent, the coverage is the alpha";
    EXPECT_EQ(bare.at(0, 14), 0x3FFF8040u);
    // Without an outline the background is 0 in all channels, with no trace of the green passed
    // in; an outlined font leaves its outline colour there at alpha 0.
    EXPECT_EQ(bare.at(1, 14), 0x00000000u);
}

TEST(FontTest, SpacesAdvanceAndDrawNothing) {
    FakeFont font(1);
    const FakeFont::Picture spaced = font.render(u" I", 0xFFFFFFFF, 0xFF0000FF);
    const FakeFont::Picture alone = font.render(u"I", 0xFFFFFFFF, 0xFF0000FF);
    const std::uint32_t shift = 3 + 1; // the space's advance with outline 1
    for (std::uint32_t y = 0; y < alone.height; ++y) {
        for (std::uint32_t x = 0; x < shift; ++x) {
            EXPECT_EQ(spaced.at(x, y), 0x000000FFu) << x << ", " << y;
        }
        // The widths are 11 and 7, so both limits end at x = 7 and the whole lone picture is
        // compared with the shifted one.
        for (std::uint32_t x = 0; x + shift < spaced.width && x < alone.width; ++x) {
            EXPECT_EQ(spaced.at(x + shift, y), alone.at(x, y)) << x << ", " << y;
        }
    }
}

TEST(FontTest, PixelsOutsideTheBufferAreSkipped) {
    FakeFont font(1);
    // '^' starts 3 left of the pen and 2 above the ascent line: its mask spills over the top and
    // left edges; '_' sits under the baseline; a small buffer cuts the rest.
    const char16_t text[] = u"^_^";
    const std::int32_t width = font.measure(text);
    std::vector<Color> pixels(4 * 3, Color(0x11111111));
    // The text is 12 wide but the buffer has only 4 columns and 3 rows, so the drawing has to be
    // cut at all four edges. The last argument is the buffer's size in pixels.
    font.font().drawText(text, 0xFFFFFFFF, 0xFF000000, 4, pixels.data(), 4 * 3);
    EXPECT_EQ(width, 3 + 3 + 3 + 1 + 2);
    // Row 0: the mask of the first '^' (rows -3..1 of the picture, columns -3..0) covers column 0.
    EXPECT_EQ(pixels[0].value, 0xFF000000u);
    EXPECT_EQ(pixels[1].value, 0x00000000u);
    // Its glyph's covered pixels (rows -1..0, columns -2..-1) are outside altogether.
    EXPECT_EQ(pixels[4].value, 0xFF000000u);
    // The 4 x 4 mask starts at row 15 - 17 = -2 and ends at row 1, so row 2 is bare background
    // again.
    EXPECT_EQ(pixels[2 * 4].value, 0x00000000u);

    // A stride smaller than the text cuts the columns beyond it.
    FakeFont plain(0);
    const char16_t wide[] = u"IIII";
    plain.measure(wide);
    std::vector<Color> narrow(2 * 20);
    plain.font().drawText(wide, 0xFFFFFFFF, 0, 2, narrow.data(), 2 * 20);
    EXPECT_EQ(narrow[12 * 2 + 1].value, 0xFFFFFFFFu);
    // Column 0 would catch an uncut text: the second 'I' has its stem at 3 + 1 = 4, and index 2y +
    // 4 is column 0 two rows further down.
    EXPECT_EQ(narrow[12 * 2 + 0].value, 0u);
}

// The columns from width to stride must be written too, as 0, or the filler that render() puts
// there would remain.
TEST(FontTest, RowsArePaddedTransparentToTheStride) {
    FakeFont font(0);
    const FakeFont::Picture picture = font.render(u"++", 0xFFFFFFFF, 0xFF000000);
    EXPECT_EQ(picture.width, 10u);
    EXPECT_EQ(picture.stride, 12u);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        EXPECT_EQ(picture.at(10, y), 0u);
        EXPECT_EQ(picture.at(11, y), 0u);
    }
    // Each cross advances by (10 - 2) / 2 = 4 and has its centre one column in, so the second
    // centre is at column 5.
    EXPECT_EQ(picture.at(5, 13), 0xFFFFFFFFu) << "the second cross's centre";
}

// ---- the font manager and string textures on the device ---------------------------------------------

// The fake source installed for the process; it records the requests.
FakeGlyphSource& installFakeSource() {
    auto source = std::make_unique<FakeGlyphSource>();
    // Taken before the move: moving a unique_ptr leaves the object where it is, so the reference
    // stays good as long as the source is installed.
    FakeGlyphSource& installed = *source;
    platform::text::installGlyphSource(std::move(source));
    return installed;
}

TEST(FontManagerTest, FontsAreSharedByFaceHeightOutlineAndStyle) {
    // The font manager and the installed glyph source are shared by the whole process, so a
    // process of its own keeps fonts made by other tests out of the request count.
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        FakeGlyphSource& source = installFakeSource();
        vx::game::detail::FontManager& fonts = vx::game::detail::FontManager::instance();
        const vx::WString mincho(u"ＭＳ 明朝");
        Font* plain = fonts.getFont(mincho, 40, 0, 0);
        EXPECT_EQ(fonts.getFont(mincho, 40, 0, 0), plain);
        Font* bold = fonts.getFont(mincho, 40, 0, vx::game::detail::fontBold);
        EXPECT_NE(bold, plain) << "a bold request gets a bold font";
        EXPECT_NE(fonts.getFont(mincho, 40, 1, 0), plain);
        EXPECT_NE(fonts.getFont(mincho, 30, 0, 0), plain);
        EXPECT_NE(fonts.getFont(vx::WString(u"ＭＳ ゴシック"), 40, 0, 0), plain);
        EXPECT_EQ(fonts.getFont(mincho, 40, 0, vx::game::detail::fontBold), bold);
        // Seven getFont() calls make five fonts: the two repeated ones add no request, which is
        // why the bold request has index 1. The assert guards the indexing below.
        ASSERT_EQ(source.requests().size(), 5u);
        EXPECT_EQ(source.requests()[0].face, u"ＭＳ 明朝");
        EXPECT_EQ(source.requests()[0].height, 40);
        EXPECT_EQ(source.requests()[0].weight, platform::text::weightDontCare);
        EXPECT_EQ(source.requests()[1].weight, platform::text::weightBold);
        // The fake source emboldens like the real one: one more column and pixel of advance.
        EXPECT_EQ(bold->measureText(u"I", fonts.deviceContext()),
                  plain->measureText(u"I", fonts.deviceContext()) + 1);
        EXPECT_EQ(plain->metrics().ascent + plain->metrics().descent, 40);
    });
}

TEST(StringTextureTest, RendersTheTextAtOnceAndAgainAfterAReset) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        installFakeSource();
        vx::game::detail::FontManager& fonts = vx::game::detail::FontManager::instance();
        Font* font = fonts.getFont(vx::WString(u"fake"), height, 2, 0);

        const auto empty =
            vx::makeShared<vx::game::StringTexture>(font, 0xFFFFFFFF, 0xFF336699, vx::WString());
        EXPECT_EQ(empty->usedWidth(), 3u);
        EXPECT_EQ(empty->usedHeight(), 15u + 5u + 4u);
        EXPECT_EQ(vx::test::uploadedPixels(*empty), Pixels(3 * 24, 0x00336699))
            << "all outline colour at alpha 0";

        Font* plain = fonts.getFont(vx::WString(u"fake"), height, 0, 0);
        const auto crosses =
            vx::makeShared<vx::game::StringTexture>(plain, 0xFF00FF00, 0xFF000000, vx::WString(u"++"));
        EXPECT_EQ(crosses->usedWidth(), 10u);
        EXPECT_EQ(crosses->usedHeight(), 20u);
        const Pixels before = vx::test::uploadedPixels(*crosses);
        // The uploaded pixels come in rows of the used width 10, without the stride's padding. Row
        // 12 crosses the upper arm of the second cross, so column 5 is set and column 4 beside it
        // is not.
        EXPECT_EQ(before[12 * 10 + 5], 0xFF00FF00u);
        EXPECT_EQ(before[12 * 10 + 4], 0u);

        vx::game::GraphicManager& graphics = vx::game::GraphicManager::instance();
        // The loss takes the device texture away, and the reset has to bring back the same pixels
        // without the caller passing the text again. The pixels to compare with were saved ahead
        // of the loss.
        graphics.onDeviceLost();
        EXPECT_EQ(crosses->deviceTexture(), nullptr);
        graphics.resetDevice();
        ASSERT_NE(crosses->deviceTexture(), nullptr);
        EXPECT_EQ(vx::test::uploadedPixels(*crosses), before);

        const auto image = vx::makeShared<vx::game::StringImage>(u"I", font, 0xFFFFFFFF);
        EXPECT_EQ(image->getSize(), (vx::game::ImageSize{3 + 3 + 1 + 2, 24}));
        const Pixels caption = vx::test::uploadedPixels(*image->texture());
        EXPECT_EQ(caption[0], 0x00000000u) << "the default outline colour is black";
        EXPECT_EQ(caption[(2 + 12) * 9 + 3], 0xFFFFFFFFu) << "the glyph at (originX + 2, top + 2)";
        // The mask itself starts at column 1, but outline 2 cuts the corner cell, so column 2 is
        // the first outlined one in its top row.
        EXPECT_EQ(caption[(12) * 9 + 2], 0xFF000000u) << "its outline";
    });
}

TEST(StringTextureTest, CaptionImagesCarryTheirFixedTexts) {
    vx::test::expectInFreshProcess([] {
        vx::test::CapturingBatch engine;
        installFakeSource();
        Font* font = vx::game::detail::FontManager::instance().getFont(vx::WString(u"fake"), height, 1, 0);
        using vx::game::Caption;
        const struct {
            Caption caption;
            std::u16string text;
        } cases[] = {
            {Caption::doubleArrow, u">>"},
            {Caption::dashes, std::u16string(20, u'\u2014')},
            {Caption::bracket, u"\u3010" + std::u16string(16, u' ') + u"\u3011"},
            {Caption::gamepad, u"  " + std::u16string(u"ゲームパッド") + u"  "},
            {Caption::fullScreen, u" " + std::u16string(u"フルスクリーン") + u" "},
        };
        for (const auto& test : cases) {
            const auto image = vx::game::makeCaptionImage(test.caption, font, 0xFFFFFFFF);
            // The text is read through StringTexture and the cast is unchecked, so this holds only
            // while makeCaptionImage() builds its images over string textures.
            const auto& texture = static_cast<const vx::game::StringTexture&>(*image->texture());
            EXPECT_EQ(std::u16string(texture.text().begin(), texture.text().end()), test.text);
            EXPECT_EQ(vx::test::uploadedPixels(texture)[0], 0x00000000u) << "the default outline, black";
        }
    });
}

// ---- installed fonts ---------------------------------------------------------------------------------

class InstalledFont {
public:
    InstalledFont(const char16_t* face, std::int32_t height, std::uint8_t style = 0)
        : font_(vx::WString(face), height, 0, style,
                platform::text::glyphSource().createFont(
                    {face, height, style != 0 ? platform::text::weightBold : platform::text::weightDontCare}),
                context_) {}

    Font& font() { return font_; }
    platform::text::DeviceContext& context() { return context_; }

private:
    // The context has to be declared before the font: members are built in declaration order, and
    // the font's constructor already takes the context.
    platform::text::DeviceContext context_;
    Font font_;
};

TEST(InstalledFontTest, CellHeightsAreAscentPlusDescentForTheGamesSizes) {
    for (const char16_t* face : {u"ＭＳ 明朝", u"ＭＳ ゴシック", u"メイリオ"}) {
        for (const std::int32_t size : {15, 18, 20, 22, 24, 30, 40}) {
            InstalledFont installed(face, size);
            const platform::text::TextMetrics& metrics = installed.font().metrics();
            EXPECT_EQ(metrics.ascent + metrics.descent, size) << size;
            EXPECT_GT(metrics.ascent, metrics.descent);
        }
    }
}

TEST(InstalledFontTest, RealGlyphsHaveCoverageAndSurrogatesAreUnitsOfTheirOwn) {
    InstalledFont installed(u"ＭＳ 明朝", 30);
    Font& font = installed.font();
    // Four UTF-16 units: the letter, a space and a surrogate pair. The pair needs hex escapes,
    // since a universal character name cannot stand for a surrogate, and each half is looked up
    // and advanced on its own.
    const char16_t text[] = u"明 \xD842\xDFB7";
    const std::int32_t width = font.measureText(text, installed.context());
    const Glyph* mei = font.glyph(u'明');
    ASSERT_NE(mei, nullptr);
    EXPECT_GT(mei->rows, 10);
    // A loose limit, because the exact shape belongs to the installed font; it shows that the
    // letter is more than a few stray pixels.
    EXPECT_GT(std::count_if(mei->coverage(), mei->coverage() + mei->pitch * mei->rows,
                            [](std::uint8_t value) { return value != 0; }),
              50);
    EXPECT_NE(font.glyph(0xD842), nullptr);
    EXPECT_NE(font.glyph(0xDFB7), nullptr);
    EXPECT_NE(font.glyph(0xD842), font.glyph(0xDFB7));
    EXPECT_EQ(width, mei->advance + font.glyph(u' ')->advance + font.glyph(0xD842)->advance +
                         font.glyph(0xDFB7)->advance + 2);

    InstalledFont bold(u"ＭＳ 明朝", 30, vx::game::detail::fontBold);
    bold.font().measureText(u"明", bold.context());
    EXPECT_EQ(bold.font().glyph(u'明')->advance, mei->advance + 1) << "synthetic bold";
}

} // namespace
