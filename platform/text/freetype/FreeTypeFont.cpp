#include "platform/text/freetype/FreeTypeFont.h"

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform::text {
namespace {

// Extent of the cell above and below the baseline in font units: the Windows ascent and descent
// of the OS/2 table, which is what GDI sizes a cell height by, else the horizontal header's.
struct CellExtent {
    double ascent;
    double descent;
};

CellExtent cellExtent(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        return {double(os2->usWinAscent), double(os2->usWinDescent)};
    }
    return {double(face->ascender), double(-face->descender)};
}

struct Sizing {
    double ppem;
    TextMetrics metrics;
};

// Positive heights are cell heights: ascent + descent equals the height exactly.
// Negative heights are character (em) heights.
Sizing sizing(FT_Face face, std::int32_t height) {
    const CellExtent extent = cellExtent(face);
    const double upem = face->units_per_EM;
    if (height > 0) {
        const double cell = extent.ascent + extent.descent;
        const auto ascent = static_cast<std::int32_t>(std::lround(extent.ascent * height / cell));
        return {height * upem / cell, {ascent, height - ascent}};
    }
    const double ppem = -height;
    return {ppem,
            {static_cast<std::int32_t>(std::lround(extent.ascent * ppem / upem)),
             static_cast<std::int32_t>(std::lround(extent.descent * ppem / upem))}};
}

// The game's faces have an em as wide as their cell is high and give the em dash half of it (their
// full-width dash is U+2015); its texts are laid out for that, twenty dashes making a 200-pixel bar
// at height 20. The x scale that draws a face's full-width em dash that wide, 0 for any other glyph.
FT_Fixed dashScale(FT_Face face, FT_UInt index, char16_t code, std::int32_t dashAdvance) {
    FT_Fixed units = 0;
    FT_Fixed pixels = 0;
    if (code != u'\u2014' || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) != 0 ||
        units < face->units_per_EM || FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &pixels) != 0 ||
        pixels <= 0) {
        return 0;
    }
    return FT_DivFix(FT_Fixed{dashAdvance} * 0x10000, pixels);
}

const std::uint8_t* topRow(const FT_Bitmap& bitmap) {
    // A negative pitch means the rows run bottom-up from the buffer.
    if (bitmap.pitch < 0 && bitmap.rows > 0) {
        return bitmap.buffer - std::ptrdiff_t{bitmap.pitch} * (bitmap.rows - 1);
    }
    return bitmap.buffer;
}

} // namespace

std::unique_ptr<FreeTypeFont> FreeTypeFont::open(const FreeTypeLibrary& library, const FaceMatch& match,
                                                 const FontRequest& request) {
    assert(request.height != 0);
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), match.file.c_str(), match.index, &face) != 0) {
        return nullptr;
    }
    const Sizing size = sizing(face, request.height);
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 ||
        FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size.ppem * 64)), 72, 72) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    const bool syntheticBold = request.weight >= weightBold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    const std::int32_t dashAdvance = (std::abs(request.height) + 1) / 2;
    return std::unique_ptr<FreeTypeFont>(
        new FreeTypeFont(library, face, size.metrics, syntheticBold, dashAdvance));
}

FreeTypeFont::FreeTypeFont(FreeTypeLibrary library, FT_Face face, TextMetrics metrics, bool syntheticBold,
                           std::int32_t dashAdvance)
    : library_(std::move(library)), face_(face), metrics_(metrics), syntheticBold_(syntheticBold),
      dashAdvance_(dashAdvance) {}

FreeTypeFont::~FreeTypeFont() {
    FT_Done_Face(face_);
}

std::optional<Gray4Glyph> FreeTypeFont::loadGlyph(char16_t code) {
    // A lone surrogate has no character index and gives glyph 0, as any missing character does.
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    const FT_Fixed narrowing = dashScale(face_, index, code, dashAdvance_);
    FT_Matrix narrow{narrowing, 0, 0, 0x10000};
    FT_Set_Transform(face_, narrowing != 0 ? &narrow : nullptr, nullptr);
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool empty = bitmap.width == 0 || bitmap.rows == 0;
    if (!empty && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return std::nullopt;
    }
    const auto advance =
        static_cast<std::int16_t>(narrowing != 0 ? dashAdvance_ : (slot->advance.x + 32) >> 6);
    Gray4Glyph glyph = glyphFromCoverage(topRow(bitmap), bitmap.width, bitmap.rows, bitmap.pitch,
                                         slot->bitmap_left, slot->bitmap_top, advance);
    if (syntheticBold_) {
        embolden(glyph);
    }
    return glyph;
}

} // namespace platform::text
