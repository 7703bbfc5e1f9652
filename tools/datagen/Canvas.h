#pragma once
// An ARGB picture with the few drawing operations the placeholder pictures need. Shapes are
// sampled at pixel centres and blended over what is there (source over); everything is integer
// or double arithmetic, so the same calls give the same pixels on every machine.
#include <cstdint>
#include <vector>

namespace datagen {

// ARGB colour helpers.
namespace argb {
constexpr std::uint32_t make(int a, int r, int g, int b) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
constexpr int alpha(std::uint32_t c) {
    return static_cast<int>(c >> 24);
}
std::uint32_t withAlpha(std::uint32_t colour, int alpha);
// Each channel scaled by factor (alpha kept); factor above 1 brightens toward white.
std::uint32_t shade(std::uint32_t colour, double factor);
// t = 0 gives a, t = 1 gives b.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);
} // namespace argb

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t background = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // Drawing reaches only the rectangle (a sheet's cell, so that no figure spills into its
    // neighbours) until unclip.
    void clipTo(int x, int y, int w, int h);
    void unclip() { clipTo(0, 0, width_, height_); }

    // Replaces a pixel (no blending); pixels outside the picture or the clip are ignored.
    void set(int x, int y, std::uint32_t colour);
    void blend(int x, int y, std::uint32_t colour);

    void fillRect(double x, double y, double w, double h, std::uint32_t colour);
    void outline(double x, double y, double w, double h, double thickness, std::uint32_t colour);
    void fillEllipse(double cx, double cy, double rx, double ry, std::uint32_t colour);
    void fillCircle(double cx, double cy, double r, std::uint32_t colour) {
        fillEllipse(cx, cy, r, r, colour);
    }
    // A segment with round ends.
    void line(double x0, double y0, double x1, double y1, double thickness, std::uint32_t colour);
    // Part of a circle from angle a0 to a1 (radians, counter-clockwise on screen, 0 = right).
    void arc(double cx, double cy, double r, double a0, double a1, double thickness, std::uint32_t colour);
    // Horizontal gradient over a rectangle, replacing what is there.
    void gradient(int x, int y, int w, int h, std::uint32_t left, std::uint32_t right);
    // Replaces a rectangle with one colour (no blending), e.g. to punch a transparent hole.
    void clear(int x, int y, int w, int h, std::uint32_t colour = 0);

private:
    bool drawable(int x, int y) const { return x >= clipX0_ && y >= clipY0_ && x < clipX1_ && y < clipY1_; }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
};

} // namespace datagen
