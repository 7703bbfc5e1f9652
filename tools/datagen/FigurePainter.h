#pragma once
// The owners' figures on sprite sheets and portraits: a shape per kind of owner, in its colour,
// sized to its collision box as the sprite scale draws it, facing right, with a pose parameter
// that moves limbs, wings or segments so that successive frames differ visibly.
#include "tools/datagen/Canvas.h"
#include "tools/datagen/Manifest.h"

namespace datagen {

enum class FigureShape : std::uint8_t { None, Humanoid, Blob, Flyer, Crawler, Plant, Prop };

struct OwnerStyle {
    std::uint32_t colour;
    std::uint32_t accent; // attack arcs and details
    FigureShape shape;
    double boxWidth, boxHeight; // world pixels
};

const OwnerStyle& ownerStyle(Owner owner);

class FigurePainter {
public:
    // A sprite cell of w x h pixels is drawn 1.5 w x 1.566046 h world pixels.
    static constexpr double spriteScaleX = 1.5;
    static constexpr double spriteScaleY = 1.566046;

    // The owner's figure centred on (cx, cy) at the size its box has in cell pixels.
    static void draw(Canvas& canvas, Owner owner, double cx, double cy, int pose, int alpha = 255);
    // A slash arc around (cx, cy) of radius r in the owner's accent colour.
    static void slash(Canvas& canvas, Owner owner, double cx, double cy, double r, int pose);
    // A bust filling w x h at (x, y); expression changes the eyes and the mouth.
    static void bust(Canvas& canvas, Owner owner, double x, double y, double w, double h, int expression);
};

} // namespace datagen
