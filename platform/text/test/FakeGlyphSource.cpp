/*
 * Hands out fonts that look their glyphs up in a map instead of rendering them. The source holds
 * the master map, filled with the built-in glyphs at construction and changed by setGlyph. Each
 * createFont call logs the request and gives the new font its own copy of that map.
 */
#include "platform/text/test/FakeGlyphSource.h"

#include <cassert>
#include <cstdlib>
#include <utility>

namespace platform::text {
namespace {

class FakeFont : public Font {
public:
    FakeFont(std::map<char16_t, Gray4Glyph> glyphs, TextMetrics metrics)
        : glyphs_(std::move(glyphs)), metrics_(metrics) {}

    TextMetrics textMetrics() const override { return metrics_; }

protected:
    std::optional<Gray4Glyph> loadGlyph(char16_t code) override {
        const auto found = glyphs_.find(code);
        if (found == glyphs_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

private:
    std::map<char16_t, Gray4Glyph> glyphs_;
    TextMetrics metrics_;
};

// Integer division rounds the descent down and the ascent takes the rest, so the two always add up
// to the cell height: -18 gives 18, split into 14 and 4.
TextMetrics fakeMetrics(std::int32_t height) {
    const std::int32_t cell = std::abs(height);
    return TextMetrics{cell - cell / 4, cell / 4};
}

} // namespace

FakeGlyphSource::FakeGlyphSource() {
    setGlyph(u' ', blankGlyph(0, 0, 3));
    setGlyph(u'I', makeGlyph(1, {16, 16, 16}, 1, 3, 3));
    setGlyph(u'#', makeGlyph(2, {16, 8, 4, 0}, 0, 2, 3));
    setGlyph(u'+', makeGlyph(3, {0, 16, 0, 16, 16, 16, 0, 16, 0}, 0, 3, 4));
    setGlyph(u'_', makeGlyph(4, {16, 16, 16, 16}, -1, 0, 2));
}

void FakeGlyphSource::setGlyph(char16_t code, Gray4Glyph glyph) {
    glyphs_[code] = std::move(glyph);
}

Gray4Glyph FakeGlyphSource::makeGlyph(std::uint32_t width, const std::vector<std::uint8_t>& levels,
                                      std::int32_t originX, std::int32_t originY, std::int16_t cellIncX) {
    // The levels must fill whole rows, so four levels at width 2 make two rows.
    assert(width > 0 && levels.size() % width == 0);
    const auto rows = static_cast<std::uint32_t>(levels.size() / width);
    return glyphFromLevels(levels.data(), width, rows, static_cast<std::int32_t>(width), originX, originY,
                           cellIncX);
}

std::unique_ptr<Font> FakeGlyphSource::createFont(const FontRequest& request) {
    assert(request.height != 0);
    requests_.push_back(request);
    // A copy, so that emboldening below leaves the source's regular glyphs alone and a later
    // setGlyph does not reach this font.
    std::map<char16_t, Gray4Glyph> glyphs = glyphs_;
    if (request.weight >= weightBold) {
        for (auto& entry : glyphs) {
            embolden(entry.second);
        }
    }
    return std::make_unique<FakeFont>(std::move(glyphs), fakeMetrics(request.height));
}

} // namespace platform::text
