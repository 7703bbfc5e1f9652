/*
 * Turns an ImageParams record into one interface picture. The paint() method at the end picks a
 * painter by style, and that painter makes a Canvas of the requested size, fills it back to front
 * and returns it by value. The painters share no state, so they can run in any order. Almost all
 * lettering goes through fittedText(), which scales a text to its box; the frame title and the
 * icon's second text take their scale from the picture size instead.
 */
#include "tools/datagen/InterfacePainter.h"

#include "tools/datagen/BitmapFont.h"
#include "tools/datagen/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {
namespace {

// Black at alpha 0xC0, about three quarters opaque, so the ground still shows through a little.
constexpr std::uint32_t shadow = 0xC0000000;

// A text as large as fits the box, with a drop shadow.
void fittedText(Canvas& c, const std::string& text, int x, int y, int w, int h, std::uint32_t colour,
                int maxScale = 8) {
    if (text.empty()) {
        return;
    }
    // The text may take 90% of the width and 70% of the height, which leaves a margin inside the
    // box. A scale of 6 puts the shadow 6 / 3 = 2 pixels right and down; small scales still get 1
    // pixel. The shadow has to be drawn first, or it would cover the letters.
    const int s = std::min(maxScale, BitmapFont::fittingScale(text, w * 9 / 10, h * 7 / 10));
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    BitmapFont::drawCentred(c, text, cx + std::max(1, s / 3), cy + std::max(1, s / 3), s, shadow);
    BitmapFont::drawCentred(c, text, cx, cy, s, colour);
}

Canvas screen(const ImageParams& params) {
    Canvas c(params.width, params.height);
    for (int y = 0; y < params.height; ++y) {
        // The factor falls from 1.0 in the top row towards 0.5 at the bottom. Multiplying by 0.5
        // first keeps the division in floating point.
        const std::uint32_t row = argb::shade(params.colour, 1.0 - 0.5 * y / params.height);
        c.fillRect(0, y, params.width, 1, row);
    }
    const int border = std::max(3, params.width / 130);
    c.outline(0, 0, params.width, params.height, border, params.colour2);
    // The title keeps above the regions, where the screen puts its content.
    int titleHeight = params.height / 6;
    for (const Region& r : params.regions) {
        // The title box starts at y = border, so a height of r.y - border ends it exactly at the
        // region's top. With height 720, border 9 and a region at y 100, the initial 120 shrinks
        // to 91 and the title spans rows 9 to 99.
        titleHeight = std::min(titleHeight, r.y - border);
    }
    if (params.owner != Owner::None) {
        FigurePainter::bust(c, params.owner, params.width * 0.3, params.height * 0.3, params.width * 0.4,
                            params.height * 0.6, 8);
    }
    fittedText(c, params.text, 0, border, params.width, titleHeight, 0xFFFFFFFF);
    // The regions come after the bust, so their translucent fill and labels lie over the figure.
    for (const Region& r : params.regions) {
        c.fillRect(r.x, r.y, r.w, r.h, 0x30FFFFFF);
        c.outline(r.x, r.y, r.w, r.h, 2, argb::withAlpha(params.colour2, 200));
        fittedText(c, r.label, r.x, r.y, r.w, r.h, 0xFFFFFFFF, 6);
    }
    return c;
}

Canvas frame(const ImageParams& params) {
    Canvas c(params.width, params.height, params.colour2);
    c.outline(0, 0, params.width, params.height, params.border, params.colour);
    // A one-pixel line in a darker shade, just inside the border, separates it from the interior.
    c.outline(params.border, params.border, params.width - 2 * params.border,
              params.height - 2 * params.border, 1, argb::shade(params.colour, 0.5));
    if (!params.text.empty()) {
        const int s = std::max(1, params.height / 24);
        BitmapFont::draw(c, params.text, params.border + 1, params.border + 1, s, params.colour);
    }
    return c;
}

Canvas box(const ImageParams& params) {
    Canvas c(params.width, params.height);
    for (const Region& r : params.regions) {
        c.fillRect(r.x, r.y, r.w, r.h, params.colour);
        c.outline(r.x, r.y, r.w, r.h, 3, params.colour2);
    }
    return c;
}

Canvas plate(const ImageParams& params) {
    Canvas c(params.width, params.height);
    c.fillRect(0, 0, params.width, params.height, params.colour);
    // The border is a 24th of the shorter side, at least one pixel. Its alpha follows the fill but
    // never drops below 96, so a faint plate keeps a visible edge: a fill alpha of 64 gives 96, an
    // opaque fill gives 255.
    c.outline(0, 0, params.width, params.height, std::max(1, std::min(params.width, params.height) / 24),
              argb::withAlpha(params.colour2, std::max(96, argb::alpha(params.colour))));
    fittedText(c, params.text, 0, 0, params.width, params.height, 0xFFFFFFFF);
    return c;
}

Canvas text(const ImageParams& params) {
    Canvas c(params.width, params.height);
    fittedText(c, params.text, 0, 0, params.width, params.height, params.colour);
    return c;
}

Canvas bar(const ImageParams& params) {
    Canvas c(params.width, params.height);
    c.gradient(0, 0, params.width, params.height, params.colour, params.colour2);
    return c;
}

Canvas fade(const ImageParams& params) {
    Canvas c(params.width, params.height);
    // The right end keeps the same red, green and blue and loses only its alpha, so the fade does
    // not drift towards another colour.
    c.gradient(0, 0, params.width, params.height, params.colour, argb::withAlpha(params.colour, 0));
    return c;
}

Canvas digits(const ImageParams& params) {
    Canvas c(params.width, params.height);
    // Without a cell width the whole picture is the single digit in index. Otherwise the number of
    // cells comes from the width: 320 pixels with cells of 32 give the digits 0 to 9.
    if (params.cellWidth == 0) {
        fittedText(c, std::to_string(params.index), 0, 0, params.width, params.height, params.colour, 16);
        return c;
    }
    for (int d = 0; d < params.width / params.cellWidth; ++d) {
        fittedText(c, std::to_string(d), d * params.cellWidth, 0, params.cellWidth, params.cellHeight,
                   params.colour, 16);
    }
    return c;
}

Canvas labels(const ImageParams& params) {
    Canvas c(params.width, params.height);
    // Integer halves: with an odd width the last pixel column belongs to neither label.
    const int half = params.width / 2;
    fittedText(c, params.text, 0, 0, half, params.height, params.colour);
    fittedText(c, params.text2, half, 0, half, params.height, params.colour);
    return c;
}

Canvas icon(const ImageParams& params) {
    Canvas c(params.width, params.height);
    const int inset = std::max(1, params.width / 24);
    c.fillRect(inset, inset, params.width - 2 * inset, params.height - 2 * inset, params.colour);
    c.outline(inset, inset, params.width - 2 * inset, params.height - 2 * inset, inset,
              argb::shade(params.colour, 0.5));
    // The symbol is centred in the upper three quarters, which leaves the bottom for text2. At
    // width 96 text2 has scale 2 and is centred 10 pixels above the lower edge.
    fittedText(c, params.text, 0, 0, params.width, params.height * 3 / 4, 0xFFFFFFFF);
    if (!params.text2.empty()) {
        const int s = std::max(1, params.width / 48);
        BitmapFont::drawCentred(c, params.text2, params.width / 2, params.height - 5 * s, s, 0xFF101010);
    }
    return c;
}

// The 4 x 4 window-frame tiles: corners, edges, dividers and fill, each 16 x 16, laid out as
// the frame builder addresses them (column 2 and row 2 hold the dividers).
Canvas tiles(const ImageParams& params) {
    // The ground colour covers everything first; the tile at column 1, row 1 gets no line and
    // stays plain fill.
    Canvas c(params.width, params.height, params.colour);
    const int t = params.cellWidth;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int x = column * t;
            const int y = row * t;
            // The tests are independent, not exclusive, so one tile can collect several lines:
            // column 0, row 0 becomes a corner, and column 2, row 2 a crossing. With 16-pixel
            // tiles an edge is 3 pixels wide and a divider covers pixels 7 and 8.
            if (column == 0) {
                c.fillRect(x, y, 3, t, params.colour2);
            }
            if (column == 3) {
                c.fillRect(x + t - 3, y, 3, t, params.colour2);
            }
            if (row == 0) {
                c.fillRect(x, y, t, 3, params.colour2);
            }
            if (row == 3) {
                c.fillRect(x, y + t - 3, t, 3, params.colour2);
            }
            if (column == 2) {
                c.fillRect(x + t / 2 - 1, y, 2, t, params.colour2);
            }
            if (row == 2) {
                c.fillRect(x, y + t / 2 - 1, t, 2, params.colour2);
            }
        }
    }
    return c;
}

Canvas nodes(const ImageParams& params) {
    Canvas c(params.width, params.height);
    const int cell = params.cellWidth;
    for (int frame = 0; frame < params.width / cell; ++frame) {
        const double cx = frame * cell + cell / 2.0;
        // 1.5708 is a quarter turn, so the sine runs 0, 1, 0, -1 over four frames and the radius
        // 0.28, 0.36, 0.28, 0.20 of the cell. The next step would be the first frame again, so the
        // pulse loops without a jump. cellWidth must not be zero here.
        const double r = cell * (0.28 + 0.08 * std::sin(frame * 1.5708));
        // Back to front: a dark rim 2 pixels wider, the disc, then a highlight towards the upper
        // left.
        c.fillCircle(cx, cell / 2.0, r + 2, argb::shade(params.colour, 0.5));
        c.fillCircle(cx, cell / 2.0, r, params.colour);
        c.fillCircle(cx - r * 0.3, cell / 2.0 - r * 0.3, r * 0.3, 0xC0FFFFFF);
    }
    return c;
}

// Drawn with a multiplying blend: white keeps the picture, the red edges tint it.
Canvas pinch(const ImageParams& params) {
    Canvas c(params.width, params.height);
    constexpr double reach = 140;
    for (int y = 0; y < params.height; ++y) {
        for (int x = 0; x < params.width; ++x) {
            const double edge = std::min({x + 0.5, params.width - x - 0.5, y + 0.5, params.height - y - 0.5});
            // edge is the distance from the pixel's centre to the nearest side. Squaring t keeps
            // the tint close to the rim: 70 pixels in, t is 0.5 but only a quarter of the red is
            // mixed in, and from 140 pixels on the picture stays white.
            const double t = std::clamp(1 - edge / reach, 0.0, 1.0);
            c.set(x, y, argb::mix(0xFFFFFFFF, 0xFFE01010, t * t));
        }
    }
    return c;
}

} // namespace

Canvas InterfacePainter::paint(const ImageParams& params) {
    switch (params.style) {
    case ImageStyle::Screen:
        return screen(params);
    case ImageStyle::Frame:
        return frame(params);
    case ImageStyle::Box:
        return box(params);
    case ImageStyle::Plate:
        return plate(params);
    case ImageStyle::Text:
        return text(params);
    case ImageStyle::Bar:
        return bar(params);
    case ImageStyle::Fade:
        return fade(params);
    case ImageStyle::Digits:
        return digits(params);
    case ImageStyle::Labels:
        return labels(params);
    case ImageStyle::Icon:
        return icon(params);
    case ImageStyle::Tiles:
        return tiles(params);
    case ImageStyle::Nodes:
        return nodes(params);
    case ImageStyle::Pinch:
        return pinch(params);
    case ImageStyle::Solid:
        return Canvas(params.width, params.height, params.colour);
    // Styles with no interface painter, Empty among them, give a canvas that nothing is drawn on.
    default:
        return Canvas(params.width, params.height);
    }
}

} // namespace datagen
