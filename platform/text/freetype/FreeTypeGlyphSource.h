#pragma once
// The real glyph source: fontconfig finds the face, FreeType renders it.
#include "platform/text/GlyphSource.h"
#include "platform/text/freetype/FaceMatcher.h"

#include <memory>

struct FT_LibraryRec_;

namespace platform::text {

class FreeTypeGlyphSource : public GlyphSource {
public:
    FreeTypeGlyphSource();
    std::unique_ptr<Font> createFont(const FontRequest& request) override;

private:
    FaceMatcher matcher_;
    // Shared with every font made, so fonts may outlive the source.
    std::shared_ptr<FT_LibraryRec_> library_;
};

} // namespace platform::text
