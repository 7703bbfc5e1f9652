#pragma once
// A 3x5 pixel font for the labels of the placeholder pictures: digits, Latin capitals (small
// letters are drawn as capitals) and a little punctuation. Unknown characters draw as a box.
#include "tools/datagen/Canvas.h"

#include <string_view>

namespace datagen {

class BitmapFont {
public:
    static constexpr int glyphWidth = 3;
    static constexpr int glyphHeight = 5;
    static constexpr int advance = 4; // glyph plus one blank column

    // Each font pixel becomes a scale x scale block; (x, y) is the top-left corner.
    static void draw(Canvas& canvas, std::string_view text, int x, int y, int scale, std::uint32_t colour);
    // Centred on (cx, cy).
    static void drawCentred(Canvas& canvas, std::string_view text, int cx, int cy, int scale,
                            std::uint32_t colour);
    static int width(std::string_view text, int scale);
    // The largest scale at which the text fits in w x h (at least 1).
    static int fittingScale(std::string_view text, int w, int h);
};

} // namespace datagen
