#pragma once
// One FreeType face at one size, shaped to GDI's cell-height sizing and GGO_GRAY4 output.
// Backend-internal: only the FreeType backend includes this header.
#include "platform/text/GlyphSource.h"
#include "platform/text/freetype/FaceMatcher.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace platform::text {

using FreeTypeLibrary = std::shared_ptr<FT_LibraryRec_>;

class FreeTypeFont : public Font {
public:
    // Null when the file cannot be opened as a scalable face.
    static std::unique_ptr<FreeTypeFont> open(const FreeTypeLibrary& library, const FaceMatch& match,
                                              const FontRequest& request);
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    TextMetrics textMetrics() const override { return metrics_; }

protected:
    std::optional<Gray4Glyph> loadGlyph(char16_t code) override;

private:
    FreeTypeFont(FreeTypeLibrary library, FT_Face face, TextMetrics metrics, bool syntheticBold,
                 std::int32_t dashAdvance);

    FreeTypeLibrary library_; // declared first: outlives the face
    FT_Face face_;
    TextMetrics metrics_;
    bool syntheticBold_;
    std::int32_t dashAdvance_; // of U+2014: half the height asked for
};

} // namespace platform::text
