/*
 * Turns a loaded glyph into the ask-for-size, then copy exchange of GetGlyphOutlineW, and holds
 * the process's one glyph source, which is created on first use.
 */
#include "platform/text/GlyphSource.h"

#include "platform/text/freetype/FreeTypeGlyphSource.h"

#include <algorithm>

namespace platform::text {
namespace {

std::unique_ptr<GlyphSource>& installedSource() {
    static std::unique_ptr<GlyphSource> source;
    return source;
}

} // namespace

std::uint32_t Font::glyphOutline(char16_t code, GlyphMetrics& metrics, std::span<std::uint8_t> buffer) {
    std::optional<Gray4Glyph> glyph = loadGlyph(code);
    if (!glyph) {
        metrics = GlyphMetrics{};
        return glyphError;
    }
    // Filled before the buffer is looked at, so even a call that fails on a small buffer yields
    // the metrics.
    metrics = glyph->metrics;
    const auto size = static_cast<std::uint32_t>(glyph->levels.size());
    if (buffer.empty()) {
        return size;
    }
    if (buffer.size() < size) {
        return glyphError;
    }
    std::copy(glyph->levels.begin(), glyph->levels.end(), buffer.begin());
    return size;
}

GlyphSource& glyphSource() {
    std::unique_ptr<GlyphSource>& source = installedSource();
    if (!source) {
        source = std::make_unique<FreeTypeGlyphSource>();
    }
    return *source;
}

void installGlyphSource(std::unique_ptr<GlyphSource> source) {
    // Destroys the source held before, so a reference from glyphSource() must not be used after
    // this.
    installedSource() = std::move(source);
}

} // namespace platform::text
