#pragma once
// GDI-shaped glyph source: fonts made by face name, cell height and weight, their text
// metrics, and per UTF-16 code unit a 17-level grey bitmap (levels 0..16, rows top-down,
// each row padded to 4 bytes) with its black box, origin and cell increment.
#include "platform/text/Gray4Glyph.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform::text {

inline constexpr std::int32_t weightDontCare = 0;
inline constexpr std::int32_t weightBold = 700;
// Byte count returned for a glyph that cannot be given.
inline constexpr std::uint32_t glyphError = 0xFFFFFFFF;

struct FontRequest {
    std::u16string face;
    // > 0: cell height (ascent + descent); < 0: character (em) height; 0 is not allowed.
    std::int32_t height = 0;
    std::int32_t weight = weightDontCare; // weightBold and above ask for a bold face
};

struct TextMetrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
};

class Font {
public:
    virtual ~Font() = default;
    virtual TextMetrics textMetrics() const = 0;

    // Shaped like GetGlyphOutlineW(code, GGO_GRAY4_BITMAP, identity matrix): the metrics are always
    // filled; an empty buffer asks for the byte count; otherwise the levels are copied and their
    // count returned. A blank glyph is 1 x 1 with no bytes. glyphError when the glyph cannot be
    // loaded (metrics zeroed) or the buffer is too small (nothing written).
    std::uint32_t glyphOutline(char16_t code, GlyphMetrics& metrics, std::span<std::uint8_t> buffer);

protected:
    virtual std::optional<Gray4Glyph> loadGlyph(char16_t code) = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Null only when no face at all can be had (the reason goes to stderr).
    virtual std::unique_ptr<Font> createFont(const FontRequest& request) = 0;
};

// The process's glyph source; the FreeType backend unless another was installed first.
GlyphSource& glyphSource();
// Replaces the process's source (tests install the fake); null goes back to the default on next use.
// Fonts already made stay valid.
void installGlyphSource(std::unique_ptr<GlyphSource> source);

} // namespace platform::text
