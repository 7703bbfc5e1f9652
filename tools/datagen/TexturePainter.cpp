/*
 * Paints one texture tile by filling a canvas with the base colour and laying the chosen pattern
 * over it. The random numbers come from a Random made from the entry's name, so changing the draws
 * for one entry leaves the others alone. Within a pattern the order of the layers matters, since
 * later shapes cover or tint earlier ones.
 */
#include "tools/datagen/TexturePainter.h"

#include "tools/datagen/Random.h"

#include <cmath>

namespace datagen {
namespace {

// Blocky value noise: one random level per cell of the given size.
void noise(Canvas& c, Random& random, int cell, std::uint32_t a, std::uint32_t b, double amount) {
    for (int y = 0; y < c.height(); y += cell) {
        for (int x = 0; x < c.width(); x += cell) {
            // The amount becomes the cell's alpha: 1.0 gives 255 and hides what lies below, 0.35
            // gives 89 and only tints it.
            c.fillRect(x, y, cell, cell,
                       argb::withAlpha(argb::mix(a, b, random.unit()), static_cast<int>(255 * amount)));
        }
    }
}

void blobs(Canvas& c, Random& random, int count, double rMin, double rMax, std::uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        c.fillCircle(random.range(0, c.width()), random.range(0, c.height()), random.range(rMin, rMax),
                     colour);
    }
}

// Dividing by height - 1 lets the last row reach the bottom colour in full, 255 / 255 in a tile of
// 256 rows. The canvas needs at least two rows.
void verticalGradient(Canvas& c, std::uint32_t top, std::uint32_t bottom) {
    for (int y = 0; y < c.height(); ++y) {
        c.fillRect(0, y, c.width(), 1, argb::mix(top, bottom, static_cast<double>(y) / (c.height() - 1)));
    }
}

} // namespace

Canvas TexturePainter::paint(const std::string& name, const ImageParams& params) {
    Canvas c(params.width, params.height, params.colour);
    Random random(name);
    switch (params.pattern) {
    case Pattern::Grass:
        for (int i = 0; i < 700; ++i) {
            const double x = random.range(0, params.width);
            const double y = random.range(0, params.height);
            c.line(x, y, x + random.range(-3, 3), y - random.range(6, 16), 2, params.colour2);
        }
        break;
    case Pattern::Rock:
        // The coarse cells are opaque and have to come first; the fine ones then vary them.
        noise(c, random, 16, params.colour, params.colour2, 1.0);
        noise(c, random, 4, params.colour, params.colour2, 0.35);
        break;
    case Pattern::RockLeaf:
        noise(c, random, 16, params.colour, argb::shade(params.colour, 1.3), 1.0);
        blobs(c, random, 40, 6, 18, params.colour2);
        break;
    case Pattern::Sky:
        verticalGradient(c, params.colour, params.colour2);
        break;
    case Pattern::Cloud:
        // Drops the filled canvas, since a background in params.colour would swallow the first
        // blobs, which have the same colour.
        c = Canvas(params.width, params.height);
        blobs(c, random, 14, 30, 70, argb::withAlpha(params.colour, 110));
        blobs(c, random, 10, 20, 45, argb::withAlpha(params.colour2, 140));
        break;
    case Pattern::Leaf:
        blobs(c, random, 160, 8, 22, params.colour2);
        blobs(c, random, 80, 6, 14, argb::shade(params.colour, 0.7));
        break;
    case Pattern::Bark:
        for (int x = 0; x < params.width; x += 8) {
            // Strips are at most 6 wide in steps of 8, so at least 2 pixels of the base colour
            // show between them.
            c.fillRect(x, 0, random.between(2, 6), params.height, params.colour2);
        }
        noise(c, random, 8, params.colour, params.colour2, 0.25);
        break;
    case Pattern::Cave:
        // The colours are swapped compared with Sky: colour2 is at the top here.
        verticalGradient(c, params.colour2, params.colour);
        noise(c, random, 8, params.colour, params.colour2, 0.3);
        break;
    case Pattern::Planks:
        for (int y = 0; y < params.height; y += 32) {
            // A 256-pixel tile holds eight planks, an even number, so the two colours still
            // alternate where tiles meet vertically.
            c.fillRect(0, y, params.width, 32, (y / 32) % 2 == 0 ? params.colour : params.colour2);
            c.fillRect(0, y, params.width, 2, argb::shade(params.colour, 0.5));
            // The joint is 3 wide and starts at width - 4 at the latest, so it stays inside the
            // tile.
            c.fillRect(random.between(0, params.width - 4), y, 3, 32, argb::shade(params.colour, 0.5));
        }
        break;
    case Pattern::None:
        break;
    }
    return c;
}

} // namespace datagen
