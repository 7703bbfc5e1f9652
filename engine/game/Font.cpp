/*
 * Turns text into 32-bit colour pixels from glyph bitmaps that are made once and then looked up by
 * character code. measureText() prepares the glyphs a text lacks and returns its width; drawText()
 * is const and only looks glyphs up, so every character must have been prepared before. Drawing
 * lays down a transparent background, then all outline masks, then all glyphs, with a pen that
 * moves by each glyph's advance. Glyphs and pages come from the immortal allocator and are not
 * freed with the font.
 */
#include "engine/game/Font.h"

#include "engine/core/ImmortalAllocator.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vx::game {

using platform::text::DeviceContext;
using platform::text::GlyphMetrics;

namespace {

constexpr char16_t space = u' ';

// GDI pads each row of a grey glyph bitmap to 4 bytes: a width of 5 takes 8, a width of 8 stays 8.
std::int32_t roundUpTo4(std::int32_t value) {
    return (value + 3) & ~3;
}

// GDI's grey levels 0..16 become coverage 0..255.
void scaleLevels(std::uint8_t* levels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Level 8 becomes 8 * 255 / 16 = 127. Clamping to the top level first keeps the result
        // within a byte.
        levels[i] = static_cast<std::uint8_t>(std::min<int>(levels[i], platform::text::gray4Levels) * 255 /
                                              platform::text::gray4Levels);
    }
}

// The mask takes the largest coverage within the outline's reach of each pixel: every offset of
// the (2 outline + 1) square whose distance |dx - outline| + |dy - outline| is at most outline + 1,
// so the glyph itself sits at (outline, outline) inside the mask.
void dilate(Glyph& glyph, std::int32_t outline) {
    std::uint8_t* mask = glyph.mask();
    const std::uint8_t* coverage = glyph.coverage();
    for (std::int32_t dy = 0; dy <= 2 * outline; ++dy) {
        for (std::int32_t dx = 0; dx <= 2 * outline; ++dx) {
            // Outline 1 keeps all 9 offsets of its 3 x 3 square; outline 2 drops the four corners
            // of its 5 x 5 square and keeps 21.
            if (std::abs(dx - outline) + std::abs(dy - outline) > outline + 1) {
                continue;
            }
            for (std::int32_t row = 0; row < glyph.rows; ++row) {
                // maskPitch can be less than pitch + 2 * outline, so the column is bounded as
                // well. What this cuts off is only row padding: the mask has room for the black
                // box at every offset.
                for (std::int32_t column = 0; column < glyph.pitch && column + dx < glyph.maskPitch;
                     ++column) {
                    std::uint8_t& target = mask[(row + dy) * glyph.maskPitch + column + dx];
                    target = std::max(target, coverage[row * glyph.pitch + column]);
                }
            }
        }
    }
}

// The pixel at (x, y) of a buffer of rows x stride pixels, or null outside it.
Color* pixelAt(Color* pixels, std::uint32_t stride, std::uint32_t rows, std::int32_t x, std::int32_t y) {
    // Negative coordinates are ruled out before the casts, which would turn them into huge
    // unsigned values.
    if (x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= stride || static_cast<std::uint32_t>(y) >= rows) {
        return nullptr;
    }
    return pixels + std::size_t{static_cast<std::uint32_t>(y)} * stride + static_cast<std::uint32_t>(x);
}

// Raw memory: the caller constructs the object in it with placement new.
template <class T>
T* allocateImmortal(std::size_t bytes) {
    return static_cast<T*>(ImmortalStaticAllocator::allocate(bytes));
}

} // namespace

Font::Font(const WString& face, std::int32_t height, std::int32_t outline, std::uint8_t style,
           std::unique_ptr<platform::text::Font> handle, DeviceContext& context)
    : face_(face), height_(height), outline_(outline), style_(style), handle_(std::move(handle)) {
    // The text metrics are those of the selected font. Their ascent later places each glyph below
    // the top of the line.
    context.selectObject(handle_.get());
    metrics_ = context.textMetrics();
}

// The high byte picks the page and the low byte the slot: 0x3042 is slot 0x42 of page 0x30. Null
// means not prepared yet.
const Glyph* Font::glyph(char16_t code) const {
    const Page* page = pages_[code >> 8];
    return page == nullptr ? nullptr : (*page)[code & 0xFF];
}

// Asks the source twice: first without a buffer, for the metrics and byte count, then to fill the
// coverage. It does not look for an existing glyph, so callers check glyph() first; another call
// for the same code would allocate again and replace the entry.
Glyph* Font::prepareGlyph(char16_t code, DeviceContext& context) {
    Page*& page = pages_[code >> 8];
    if (page == nullptr) {
        // The braces null all slots, which is how glyph() tells unprepared characters.
        page = new (allocateImmortal<Page>(sizeof(Page))) Page{};
    }
    context.selectObject(handle_.get());
    GlyphMetrics metrics;
    const std::uint32_t bytes = context.glyphOutline(code, metrics, {});
    const auto blackBoxX = static_cast<std::int32_t>(metrics.blackBoxX);
    const auto rows = static_cast<std::int32_t>(metrics.blackBoxY);
    const std::int32_t pitch = roundUpTo4(blackBoxX);
    // For a black box of 5 x 9 and outline 2: pitch 8, mask pitch 12 (9 rounded up), 72 bytes of
    // coverage and 13 * 12 = 156 of mask.
    const std::int32_t maskPitch = roundUpTo4(2 * outline_ + blackBoxX);
    const bool hasMask = outline_ > 0 && code != space;
    const std::size_t coverageBytes = static_cast<std::size_t>(pitch) * rows;
    const std::size_t maskBytes = hasMask ? static_cast<std::size_t>(rows + 2 * outline_) * maskPitch : 0;

    // One block holds the glyph, its coverage and its mask. The top is measured down from the top
    // of the line, and the advance grows by one and a half outlines, rounded down: 3 pixels for
    // outline 2.
    auto* glyph = new (allocateImmortal<Glyph>(sizeof(Glyph) + coverageBytes + maskBytes))
        Glyph{static_cast<std::int16_t>(metrics.originX),
              static_cast<std::int16_t>(metrics_.ascent - metrics.originY),
              static_cast<std::int16_t>(pitch),
              static_cast<std::int16_t>(rows),
              static_cast<std::int16_t>(maskPitch),
              static_cast<std::int16_t>(outline_ * 3 / 2 + metrics.cellIncX)};
    // Needed for the mask as well, since dilate() only ever raises its values.
    std::memset(glyph->coverage(), 0, coverageBytes + maskBytes);
    (*page)[code & 0xFF] = glyph;
    if (code == space) {
        return glyph;
    }
    // A glyph the source cannot give keeps empty coverage and its advance.
    if (bytes != platform::text::glyphError && bytes != 0 && bytes <= coverageBytes) {
        context.glyphOutline(code, metrics, {glyph->coverage(), coverageBytes});
        scaleLevels(glyph->coverage(), coverageBytes);
    }
    // Runs after the scaling, so the mask holds coverage 0..255 too.
    if (hasMask) {
        dilate(*glyph, outline_);
    }
    return glyph;
}

// Adds room for the outline and 2 pixels to the advances: 10 and 12 with outline 2 give 22 + 1 + 2
// = 25.
std::int32_t Font::measureText(const char16_t* text, DeviceContext& context) {
    std::int32_t width = 0;
    for (const char16_t* code = text; *code != 0; ++code) {
        const Glyph* prepared = glyph(*code);
        width += (prepared != nullptr ? prepared : prepareGlyph(*code, context))->advance;
    }
    return width + (outline_ + 1) / 2 + 2;
}

void Font::drawText(const char16_t* text, Color textColor, Color outlineColor, std::uint32_t stride,
                    Color* pixels, std::uint32_t pixelCount) const {
    // Whole rows only, and none for a zero stride, which would otherwise divide by zero.
    const std::uint32_t rows = stride == 0 ? 0 : pixelCount / stride;
    // The outline colour is laid down everywhere with alpha 0, because drawOutlines() changes only
    // the alpha.
    const Color background = outline_ > 0 ? Color(outlineColor.value & 0x00FFFFFF) : Color(0);
    std::fill_n(pixels, pixelCount, background);
    // All outlines come before any glyph, so a character's outline cannot cover its neighbour's
    // body.
    if (outline_ > 0) {
        drawOutlines(text, stride, pixels, rows);
    }
    drawGlyphs(text, textColor, stride, pixels, rows);
}

// Each mask raises the alpha of the outline-coloured background.
void Font::drawOutlines(const char16_t* text, std::uint32_t stride, Color* pixels, std::uint32_t rows) const {
    std::int32_t pen = 0;
    for (const char16_t* code = text; *code != 0; ++code) {
        const Glyph* prepared = glyph(*code);
        assert(prepared != nullptr);
        const std::int32_t maskRows = prepared->rows + 2 * outline_;
        // A space has no mask in its block, so it must not be read here.
        if (*code != space && maskRows > 0) {
            const std::uint8_t* mask = prepared->mask();
            for (std::int32_t i = 0; i < maskRows; ++i) {
                for (std::int32_t j = 0; j < prepared->maskPitch; ++j) {
                    Color* pixel =
                        pixelAt(pixels, stride, rows, pen + prepared->originX + j, prepared->top + i);
                    const std::uint32_t alpha = mask[i * prepared->maskPitch + j];
                    // Keeps the larger alpha where neighbouring masks overlap: 120 over 200 stays
                    // 200, so the overlap shows no darker seam.
                    if (pixel != nullptr && alpha > pixel->alpha()) {
                        pixel->value = (pixel->value & 0x00FFFFFF) | alpha << 24;
                    }
                }
            }
        }
        pen += prepared->advance;
    }
}

// The text colour with the coverage as alpha, blended over what is there.
void Font::drawGlyphs(const char16_t* text, Color textColor, std::uint32_t stride, Color* pixels,
                      std::uint32_t rows) const {
    // The text colour's own alpha is dropped; coverage alone decides the opacity.
    const std::uint32_t rgb = textColor.value & 0x00FFFFFF;
    std::int32_t pen = 0;
    for (const char16_t* code = text; *code != 0; ++code) {
        const Glyph* prepared = glyph(*code);
        assert(prepared != nullptr);
        if (*code != space) {
            const std::uint8_t* coverage = prepared->coverage();
            for (std::int32_t i = 0; i < prepared->rows; ++i) {
                for (std::int32_t j = 0; j < prepared->pitch; ++j) {
                    // Shifted by the outline both ways, to sit centred in the mask that was drawn
                    // from the unshifted origin.
                    Color* pixel = pixelAt(pixels, stride, rows, pen + prepared->originX + outline_ + j,
                                           prepared->top + outline_ + i);
                    if (pixel != nullptr) {
                        pixel->blend(Color(rgb | std::uint32_t{coverage[i * prepared->pitch + j]} << 24));
                    }
                }
            }
        }
        // Outside the test above, so that a space still moves the pen.
        pen += prepared->advance;
    }
}

} // namespace vx::game
