/*
 * Serves a font request in two steps: the matcher picks an installed face for the name and weight,
 * then FreeTypeFont opens its file, and a failure at either step is reported on stderr and
 * returned as null.
 */
#include "platform/text/freetype/FreeTypeGlyphSource.h"

#include "platform/sys/Utf.h"
#include "platform/text/freetype/FreeTypeFont.h"

#include <cstdio>

namespace platform::text {
namespace {

FreeTypeLibrary makeLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "text: FreeType cannot start\n");
        return nullptr;
    }
    // The deleter shuts FreeType down when the last owner lets go, which may be a font rather than
    // the source.
    return FreeTypeLibrary(library, &FT_Done_FreeType);
}

} // namespace

FreeTypeGlyphSource::FreeTypeGlyphSource() : library_(makeLibrary()) {}

std::unique_ptr<Font> FreeTypeGlyphSource::createFont(const FontRequest& request) {
    if (!library_) {
        return nullptr;
    }
    const std::optional<FaceMatch> match = matcher_.match(request.face, request.weight);
    if (!match) {
        std::fprintf(stderr, "text: no font installed for \"%s\"\n", toUtf8(request.face).c_str());
        return nullptr;
    }
    std::unique_ptr<Font> font = FreeTypeFont::open(library_, *match, request);
    if (!font) {
        std::fprintf(stderr, "text: cannot open \"%s\" for \"%s\"\n", match->file.c_str(),
                     toUtf8(request.face).c_str());
    }
    return font;
}

} // namespace platform::text
