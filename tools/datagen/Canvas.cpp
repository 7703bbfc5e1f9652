/*
 * Turns drawing calls into pixels of one row-major ARGB buffer and does the colour arithmetic for
 * them. Filled shapes and strokes end in blend, while gradient and clear end in set; those two
 * apply the clip rectangle, so shape code only has to keep its loops within the picture. Ellipses,
 * lines and arcs hand fillWhere a bounding box and a test to run at pixel centres, whereas
 * fillRect works out its pixel range directly. The clip is state shared by all drawing and stays
 * in force until clipTo or unclip replaces it.
 */
#include "tools/datagen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {
namespace argb {

namespace {
int channel(std::uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}
int clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}
} // namespace

std::uint32_t withAlpha(std::uint32_t colour, int alpha) {
    // The old alpha is replaced, not scaled. Clamping comes before the shift so that an
    // out-of-range value cannot lose its high bits and wrap.
    return (colour & 0x00FFFFFF) | static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24;
}

std::uint32_t shade(std::uint32_t colour, double factor) {
    auto scale = [&](int shift) {
        const double v = channel(colour, shift);
        // Up to 1 the channel shrinks toward 0; above 1 the excess is the share of the remaining
        // distance to 255. A channel of 100 at 1.5 gives 100 + 155 * 0.5 = 177.5, rounded to 178;
        // a factor of 2 already reaches white.
        return clamp255(factor <= 1 ? v * factor : v + (255 - v) * (factor - 1));
    };
    return make(alpha(colour), scale(16), scale(8), scale(0));
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto lerp = [&](int shift) {
        return clamp255(channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t);
    };
    // Alpha is interpolated like the colour channels, so a blend between an opaque and a
    // transparent colour also fades.
    return make(lerp(24), lerp(16), lerp(8), lerp(0));
}

} // namespace argb

Canvas::Canvas(int width, int height, std::uint32_t background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background),
      clipX1_(width), clipY1_(height) {}

// Replaces the previous clip instead of narrowing it. The result is cut to the picture, which is
// what lets set and blend index pixels_ after the drawable test alone; an empty or inverted
// rectangle simply makes nothing drawable.
void Canvas::clipTo(int x, int y, int w, int h) {
    clipX0_ = std::max(0, x);
    clipY0_ = std::max(0, y);
    clipX1_ = std::min(width_, x + w);
    clipY1_ = std::min(height_, y + h);
}

void Canvas::set(int x, int y, std::uint32_t colour) {
    if (drawable(x, y)) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
    }
}

void Canvas::blend(int x, int y, std::uint32_t colour) {
    if (!drawable(x, y)) {
        return;
    }
    const int sa = argb::alpha(colour);
    if (sa == 0) {
        return;
    }
    std::uint32_t& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    if (sa == 255) {
        dst = colour;
        return;
    }
    const int da = argb::alpha(dst);
    // Source-over on colours that are not premultiplied. The fully transparent case has returned
    // above, so outA is at least 1 and can divide below.
    const int outA = sa + da * (255 - sa) / 255;
    auto mixChannel = [&](int shift) {
        const int s = static_cast<int>((colour >> shift) & 0xFF);
        const int d = static_cast<int>((dst >> shift) & 0xFF);
        // Each colour is weighted by its own alpha, then divided by the combined one. With sa 128
        // over an opaque pixel, 200 over 100 gives (25600 + 12700) / 255 = 150.
        return (s * sa + d * da * (255 - sa) / 255) / outA;
    };
    dst = argb::make(outA, mixChannel(16), mixChannel(8), mixChannel(0));
}

void Canvas::fillRect(double x, double y, double w, double h, std::uint32_t colour) {
    // A pixel belongs to the rectangle when its centre lies in [x, x + w). The half-open range
    // keeps adjoining rectangles from blending a shared column twice: x 0.5 with w 1 covers pixel
    // 0, and x 1.5 covers pixel 1.
    const int x0 = std::max(0, static_cast<int>(std::ceil(x - 0.5)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(y - 0.5)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w - 0.5)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h - 0.5)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            blend(px, py, colour);
        }
    }
}

void Canvas::outline(double x, double y, double w, double h, double t, std::uint32_t colour) {
    fillRect(x, y, w, t, colour);
    fillRect(x, y + h - t, w, t, colour);
    // The sides start below the top bar and stop above the bottom one, so a translucent colour is
    // not blended twice in the corners.
    fillRect(x, y + t, t, h - 2 * t, colour);
    fillRect(x + w - t, y + t, t, h - 2 * t, colour);
}

namespace {

// Blends colour into every pixel of the box [left, right] x [top, bottom] whose centre is inside.
template <class Inside>
void fillWhere(Canvas& c, double left, double top, double right, double bottom, std::uint32_t colour,
               Inside inside) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int x1 = std::min(c.width() - 1, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(c.height() - 1, static_cast<int>(std::ceil(bottom)));
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            if (inside(px + 0.5, py + 0.5)) {
                c.blend(px, py, colour);
            }
        }
    }
}

} // namespace

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, std::uint32_t colour) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    fillWhere(*this, cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](double x, double y) {
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void Canvas::line(double x0, double y0, double x1, double y1, double thickness, std::uint32_t colour) {
    const double r = thickness / 2;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    fillWhere(*this, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
              colour, [&](double x, double y) {
                  const double qx = x - x0;
                  const double qy = y - y0;
                  // Position of the nearest point on the segment, 0 at the start and 1 at the end.
                  // Clamping gives the round ends, and a segment of zero length becomes a dot
                  // instead of dividing by zero.
                  const double t = length2 > 0 ? std::clamp((qx * dx + qy * dy) / length2, 0.0, 1.0) : 0.0;
                  const double ex = qx - t * dx;
                  const double ey = qy - t * dy;
                  return ex * ex + ey * ey <= r * r;
              });
}

void Canvas::arc(double cx, double cy, double r, double a0, double a1, double thickness,
                 std::uint32_t colour) {
    const double outer = r + thickness / 2;
    const double inner = std::max(0.0, r - thickness / 2);
    const double turn = 2 * std::numbers::pi;
    const double sweep = a1 - a0;
    fillWhere(*this, cx - outer, cy - outer, cx + outer, cy + outer, colour, [&](double x, double y) {
        const double dx = x - cx;
        // Screen y grows downward, so it is flipped to make angles run counter-clockwise.
        const double dy = cy - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Angle measured from a0 in the direction of the sweep.
        double a = std::atan2(dy, dx) - a0;
        // Brings the angle into one turn from 0, whatever range a0 came from.
        a -= turn * std::floor(a / turn);
        // The second test serves negative sweeps. From 0 to -pi/2, a pixel at -pi/4 has a = 7pi/4,
        // and a - turn = -pi/4 lies within the sweep.
        return d >= inner && d <= outer && (a <= sweep || a - turn >= sweep);
    });
}

void Canvas::gradient(int x, int y, int w, int h, std::uint32_t left, std::uint32_t right) {
    for (int px = 0; px < w; ++px) {
        // Dividing by w - 1 makes the last column exactly the right colour; a single column takes
        // the left one.
        const std::uint32_t c = argb::mix(left, right, w > 1 ? static_cast<double>(px) / (w - 1) : 0.0);
        for (int py = 0; py < h; ++py) {
            set(x + px, y + py, c);
        }
    }
}

void Canvas::clear(int x, int y, int w, int h, std::uint32_t colour) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            set(px, py, colour);
        }
    }
}

} // namespace datagen
