/*
 * Paints placeholder figures, slash arcs and portrait busts out of canvas ellipses, lines and
 * arcs. A style table indexed by owner supplies colours, box size and silhouette; draw scales the
 * box and passes it to the painter for that silhouette. Motion comes from trigonometric functions
 * of the pose number, with no state kept between calls, so a pose looks the same in whatever order
 * frames are drawn. Later shapes cover earlier ones, which makes the order of calls within each
 * painter part of the picture.
 */
#include "tools/datagen/FigurePainter.h"

#include <cmath>
#include <numbers>

namespace datagen {
namespace {

constexpr double pi = std::numbers::pi;

// Values for one pose, computed by poseOf and shared by the humanoid and blob painters.
struct Pose {
    double limb; // leg and arm swing, radians
    double arm;
    double lean;
    double squash; // 1 = round
};

Pose poseOf(int pose) {
    // The different multipliers keep legs, arms, lean and squash from moving in step. Pose 0 gives
    // limb 0, arm 0.9, lean 0 and squash 1; squash stays between 0.82 and 1.18.
    return {std::sin(pose * 0.9) * 0.6, std::cos(pose * 0.7) * 0.9, std::sin(pose * 0.5) * 0.18,
            1 + 0.18 * std::sin(pose * 1.3)};
}

// A limb from (x, y) of length l at angle a from straight down (positive toward the front).
void limb(Canvas& c, double x, double y, double l, double a, double t, std::uint32_t colour) {
    // The angle is taken from straight down, so sine goes to x and cosine to y: angle 0 ends at
    // (x, y + l).
    c.line(x, y, x + l * std::sin(a), y + l * std::cos(a), t, colour);
}

void eye(Canvas& c, double x, double y, double r) {
    c.fillCircle(x, y, r, 0xFFFFFFFF);
    // The pupil sits off centre toward larger x, which makes the figures face right.
    c.fillCircle(x + r * 0.35, y, r * 0.55, 0xFF101010);
}

void humanoid(Canvas& c, double cx, double cy, double w, double h, const Pose& p, std::uint32_t colour) {
    const std::uint32_t dark = argb::shade(colour, 0.55);
    const double top = cy - h / 2;
    // Hip and neck shift by equal amounts in opposite directions, so the body tilts about cx
    // instead of sliding sideways.
    const double hipX = cx - p.lean * h * 0.2;
    const double hipY = top + h * 0.58;
    const double neckX = cx + p.lean * h * 0.2;
    const double neckY = top + h * 0.24;
    const double t = std::max(2.0, w * 0.2);
    // The hip is at 0.58 of the height and the leg is 0.42 long, so a straight leg reaches the
    // bottom of the box. The legs swing by opposite angles, and the darker one is drawn first to
    // lie behind.
    limb(c, hipX, hipY, h * 0.42, p.limb, t, dark);
    limb(c, hipX, hipY, h * 0.42, -p.limb, t, colour);
    c.line(hipX, hipY, neckX, neckY, w * 0.55, colour);
    limb(c, neckX, neckY + t, h * 0.3, -p.arm * 0.5, t * 0.8, dark);
    limb(c, neckX, neckY + t, h * 0.3, 0.6 + p.arm, t * 0.8, argb::shade(colour, 1.2));
    const double headR = h * 0.11;
    c.fillCircle(neckX, neckY - headR * 0.8, headR, argb::shade(colour, 1.35));
    eye(c, neckX + headR * 0.45, neckY - headR, std::max(1.0, headR * 0.3));
}

void blob(Canvas& c, double cx, double cy, double w, double h, const Pose& p, std::uint32_t colour) {
    // Width gives way as height grows: a squash of 1.18 makes the blob 1.18 times as tall and 0.82
    // times as wide.
    const double rx = w / 2 * (2 - p.squash);
    const double ry = h / 2 * p.squash;
    const double base = cy + h / 2;
    // The centre is measured up from the base, so the blob stays on the ground while its height
    // changes.
    c.fillEllipse(cx, base - ry, rx, ry, colour);
    c.fillEllipse(cx - rx * 0.3, base - ry * 1.4, rx * 0.25, ry * 0.2, argb::shade(colour, 1.5));
    eye(c, cx + rx * 0.45, base - ry * 1.2, std::max(1.5, rx * 0.14));
}

// Wings beat from the pose; birds get a beak, bats ears.
void flyer(Canvas& c, double cx, double cy, double w, double h, int pose, bool beak, std::uint32_t colour) {
    const std::uint32_t dark = argb::shade(colour, 0.6);
    const double flap = std::sin(pose * 1.1) * 0.9;
    const double span = w * 0.5;
    for (int side : {-1, 1}) {
        // A positive flap raises the tip, since y grows downward, and the cosine draws it inward
        // as it leaves the horizontal. The second stroke returns from the tip to a point lower on
        // the body side, giving the wing its bend.
        const double tipX = cx + side * span * std::cos(flap);
        const double tipY = cy - span * std::sin(flap);
        c.line(cx, cy - h * 0.05, tipX, tipY, std::max(2.0, h * 0.14), dark);
        c.line(tipX, tipY, cx + side * span * 0.35, cy + h * 0.12, std::max(2.0, h * 0.08), dark);
    }
    c.fillEllipse(cx, cy, w * 0.26, h * 0.24, colour);
    const double headX = cx + w * 0.22;
    const double headY = cy - h * 0.12;
    if (!beak) {
        for (int side : {-1, 1}) {
            // Ears start inside the head circle and are drawn before it, so the head hides their
            // roots.
            c.line(headX + side * h * 0.06, headY, headX + side * h * 0.1, headY - h * 0.2,
                   std::max(1.5, h * 0.05), dark);
        }
    }
    c.fillCircle(headX, headY, h * 0.14, argb::shade(colour, 1.2));
    eye(c, headX + w * 0.05, headY - h * 0.02, std::max(1.0, h * 0.05));
    if (beak) {
        c.line(headX + h * 0.12, headY + h * 0.02, headX + h * 0.24, headY + h * 0.06,
               std::max(1.5, h * 0.06), 0xFFFFA000);
    }
}

void crawler(Canvas& c, double cx, double cy, double w, double h, int pose, bool upright,
             std::uint32_t colour) {
    const int segments = 6;
    for (int i = 0; i < segments; ++i) {
        // Runs from 0 at the tail or foot to 1 at the head. Radii shrink with it from 0.3 to 0.2
        // of the box's width or height.
        const double f = static_cast<double>(i) / (segments - 1);
        // The phase advances with each segment, so the bend travels along the body from pose to
        // pose.
        const double wave = std::sin(pose * 0.9 + i * 1.1);
        const double r = (upright ? w : h) * (0.3 - 0.1 * f);
        // Lying down, the first circle touches the left edge of the box and the last one the right
        // edge, because each is inset by its own radius. The upright form does the same
        // vertically, from the bottom up.
        const double x = upright ? cx + wave * w * 0.25 : cx - w / 2 + r + f * (w - 2 * r);
        const double y = upright ? cy + h / 2 - r - f * (h - 2 * r) : cy + h / 2 - r - wave * h * 0.12;
        c.fillCircle(x, y, r, i % 2 == 0 ? colour : argb::shade(colour, 0.8));
        if (i == segments - 1) {
            eye(c, x + r * 0.3, y - r * 0.3, std::max(1.0, r * 0.35));
        }
    }
}

void prop(Canvas& c, double cx, double cy, double size, int pose, std::uint32_t colour) {
    // Eight poses make a full turn.
    const double a = pose * pi / 4;
    const double l = size * 0.45;
    const double hx = std::cos(a) * l;
    const double hy = std::sin(a) * l;
    c.line(cx - hx, cy - hy, cx + hx, cy + hy, std::max(2.0, size * 0.05), 0xFF8D6E63);
    // With y downward the shaft turns clockwise as a grows, while arc counts counter-clockwise;
    // negating a keeps the blade fixed to the end of the shaft.
    c.arc(cx + hx, cy + hy, l * 0.6, -a + pi * 0.5, -a + pi * 1.3, std::max(2.0, size * 0.08), colour);
}

} // namespace

const OwnerStyle& ownerStyle(Owner owner) {
    // Rows are found by the numeric value of the owner, so a new owner needs its row at exactly
    // that position. The table is static, so returned references stay valid.
    static const OwnerStyle styles[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, FigureShape::None, 64, 64},       // None
        {0xFF3070E0, 0xFF90D0FF, FigureShape::Humanoid, 64, 160},  // Sera
        {0xFFD03838, 0xFFFFA0A0, FigureShape::Humanoid, 64, 160},  // Saki
        {0xFF909098, 0xFFC080FF, FigureShape::Humanoid, 105, 105}, // Mill
        {0xFF40C040, 0xFFA0FFA0, FigureShape::Blob, 105, 105},     // Slime
        {0xFFE04848, 0xFFFFB0B0, FigureShape::Blob, 105, 105},     // RedSlime
        {0xFF8040C0, 0xFFD0A0FF, FigureShape::Flyer, 96, 96},      // Bat
        {0xFFE8C820, 0xFFFFF0A0, FigureShape::Flyer, 96, 96},      // Bird
        {0xFF8B5A2B, 0xFFD0A070, FigureShape::Crawler, 75, 60},    // Worm
        {0xFF808020, 0xFFD0D060, FigureShape::Blob, 180, 130},     // Slug
        {0xFFF080C0, 0xFF80FF80, FigureShape::Plant, 105, 105},    // Alraune
        {0xFF206020, 0xFF80E080, FigureShape::Crawler, 70, 105},   // Tentacle
        {0xFFB0B0C0, 0xFFFFA0A0, FigureShape::Prop, 96, 96},       // Scythe
    };
    return styles[static_cast<int>(owner)];
}

void FigurePainter::draw(Canvas& canvas, Owner owner, double cx, double cy, int pose, int alpha) {
    const OwnerStyle& s = ownerStyle(owner);
    const double w = s.boxWidth / spriteScaleX;
    const double h = s.boxHeight / spriteScaleY;
    // Replaces the alpha of the style's colour. The shades derived from it keep that alpha, so
    // body parts fade together.
    const std::uint32_t colour = argb::withAlpha(s.colour, alpha);
    const Pose p = poseOf(pose);
    switch (s.shape) {
    case FigureShape::Humanoid:
        humanoid(canvas, cx, cy, w, h, p, colour);
        break;
    case FigureShape::Blob:
        blob(canvas, cx, cy, w, h, p, colour);
        break;
    case FigureShape::Flyer:
        flyer(canvas, cx, cy, w, h, pose, owner == Owner::Bird, colour);
        break;
    case FigureShape::Crawler:
        crawler(canvas, cx, cy, w, h, pose, owner == Owner::Tentacle, colour);
        break;
    case FigureShape::Plant:
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees apart on a flattened ring near the bottom of the box, turning
            // by 0.2 radians per pose. They are drawn first so that the smaller, raised body
            // stands over them.
            const double a = i * 2 * pi / 5 + pose * 0.2;
            canvas.fillEllipse(cx + std::cos(a) * w * 0.35, cy + h * 0.38 + std::sin(a) * h * 0.08, w * 0.22,
                               h * 0.1, argb::shade(colour, 0.8));
        }
        humanoid(canvas, cx, cy - h * 0.1, w * 0.7, h * 0.8, p, colour);
        break;
    case FigureShape::Prop:
        prop(canvas, cx, cy, std::min(w, h), pose, colour);
        break;
    case FigureShape::None:
        break;
    }
}

void FigurePainter::slash(Canvas& canvas, Owner owner, double cx, double cy, double r, int pose) {
    // Four start angles repeat: -0.9, -0.45, 0 and 0.45. Pose 6 gives remainder 2 and starts at 0.
    const double start = -0.9 + (pose % 4) * 0.45;
    const std::uint32_t accent = ownerStyle(owner).accent;
    canvas.arc(cx, cy, r, start, start + 1.6, std::max(3.0, r * 0.08), argb::withAlpha(accent, 200));
    // A thinner, fainter echo inside the main arc, shorter by 0.2 radians at each end.
    canvas.arc(cx, cy, r * 0.85, start + 0.2, start + 1.4, std::max(2.0, r * 0.04),
               argb::withAlpha(accent, 120));
}

void FigurePainter::bust(Canvas& canvas, Owner owner, double x, double y, double w, double h,
                         int expression) {
    const OwnerStyle& s = ownerStyle(owner);
    const std::uint32_t skin = argb::shade(s.colour, 1.45);
    // The shoulders reach below the given box, down to y + 1.25 h, so the canvas edge or the clip
    // decides where they are cut.
    canvas.fillEllipse(x + w / 2, y + h * 0.95, w * 0.42, h * 0.3, s.colour);
    const double r = std::min(w, h) * 0.26;
    const double hx = x + w / 2;
    const double hy = y + h * 0.42;
    canvas.fillCircle(hx, hy, r, skin);
    // Drawn over the top of the face as hair. It ends 0.25 r above the centre of the head, just
    // clear of the eyes.
    canvas.fillEllipse(hx, hy - r * 0.7, r * 1.05, r * 0.45, argb::shade(s.colour, 0.7));
    // Eyes: open, half shut, shut; the mouth: smile, line, open, frown.
    const double ey = hy - r * 0.05;
    const double er = std::max(1.0, r * 0.14);
    // One number encodes both features, giving twelve faces before they repeat. Expression 7 gives
    // eyes 1 and mouth 2: half shut, with an open mouth.
    const int eyes = expression % 3;
    const int mouth = (expression / 3) % 4;
    for (int side : {-1, 1}) {
        const double ex = hx + side * r * 0.38;
        if (eyes == 0) {
            eye(canvas, ex, ey, er);
        } else {
            // Shut eyes slant in mirrored directions because side flips the offset; half-shut ones
            // stay level.
            canvas.line(ex - er, ey, ex + er, ey + (eyes == 2 ? er * side : 0), std::max(1.0, er * 0.5),
                        0xFF101010);
        }
    }
    const double my = hy + r * 0.5;
    const double mw = r * 0.35;
    const double mt = std::max(1.0, r * 0.08);
    switch (mouth) {
    case 0:
        // The lower part of a circle centred above the mouth, so its lowest point lies at my. The
        // frown mirrors this with the upper part of a circle centred below.
        canvas.arc(hx, my - mw, mw, -pi * 0.8, -pi * 0.2, mt, 0xFF601010);
        break;
    case 1:
        canvas.line(hx - mw, my, hx + mw, my, mt, 0xFF601010);
        break;
    case 2:
        canvas.fillEllipse(hx, my, mw * 0.6, mw * 0.5, 0xFF601010);
        break;
    default:
        canvas.arc(hx, my + mw, mw, pi * 0.2, pi * 0.8, mt, 0xFF601010);
        break;
    }
}

} // namespace datagen
