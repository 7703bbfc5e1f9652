/*
 * Reduces every 2D image draw to two parts, four corner positions and a span of texture
 * coordinates, which drawStrip joins into one vertex strip. The positions come from rect, quad or
 * transformed, and the coordinates from wholeImage or region. The finished strip goes to the
 * image's own virtual drawVertices, so a derived image need only supply its size and that mapping
 * to get all these draws.
 */
#include "engine/game/Image.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace vx::game {
namespace {

constexpr std::uint32_t triangleStrip = 5;

// Texture coordinates of the strip in the image's own space.
struct Span {
    float left, right, top, bottom;
};

// Corner positions in strip order.
struct Corners {
    std::array<float, 4> x;
    std::array<float, 4> y;
};

// Mirroring swaps only the texture coordinates; the corners keep their places, so the strip's
// winding does not change.
Span flipped(Span span, bool flipX) {
    if (flipX) {
        std::swap(span.left, span.right);
    }
    return span;
}

Span wholeImage(bool flipX) {
    return flipped({0.0f, 1.0f, 0.0f, 1.0f}, flipX);
}

// Nothing for an image without pixels: the coordinates would not be finite.
std::optional<Span> region(const Image& image, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                           std::uint32_t srcH, bool flipX) {
    const ImageSize size = image.getSize();
    if (size.width == 0 || size.height == 0) {
        return std::nullopt;
    }
    const auto width = static_cast<float>(size.width);
    const auto height = static_cast<float>(size.height);
    // The sum is made in 64 bits because adding an unsigned width to a negative srcX in 32 bits
    // would wrap. For srcX = -16, srcW = 8 and a 32-pixel image, the right edge is -8 / 32 =
    // -0.25.
    return flipped({static_cast<float>(srcX) / width, static_cast<float>(srcX + std::int64_t{srcW}) / width,
                    static_cast<float>(srcY) / height,
                    static_cast<float>(srcY + std::int64_t{srcH}) / height},
                   flipX);
}

Corners rect(float left, float top, float right, float bottom) {
    return {{left, right, left, right}, {top, top, bottom, bottom}};
}

// The corners go row by row, not around the outline; given in outline order, the strip's two
// triangles would cross.
Corners quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    return {{x0, x1, x2, x3}, {y0, y1, y2, y3}};
}

// Turns each corner's offset from the centre through c and s. For a 4 by 2 image with c = 0 and s
// = 1, the top-left offset (-2, -1) becomes (1, -2), a quarter turn clockwise with y pointing
// down.
Corners transformed(float centreX, float centreY, float width, float height, float c, float s) {
    Corners corners;
    const float halfW = width / 2;
    const float halfH = height / 2;
    const std::array<float, 4> dx{-halfW, halfW, -halfW, halfW};
    const std::array<float, 4> dy{-halfH, -halfH, halfH, halfH};
    for (std::size_t i = 0; i < 4; ++i) {
        corners.x[i] = centreX + dx[i] * c - dy[i] * s;
        corners.y[i] = centreY + dx[i] * s + dy[i] * c;
    }
    return corners;
}

// Texels land on pixels under the pixel-centre convention of the device.
Corners halfPixelShifted(Corners corners) {
    for (std::size_t i = 0; i < 4; ++i) {
        corners.x[i] -= 0.5f;
        corners.y[i] -= 0.5f;
    }
    return corners;
}

void drawStrip(Image& image, Graphics2D& graphics, const Corners& corners, const Span& span) {
    std::array<Vertex2D, 4> strip{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Even corners are on the left and the first two on top, the same order that rect and
        // transformed produce.
        strip[i] = Vertex2D{corners.x[i],
                            corners.y[i],
                            1.0f,
                            1.0f,
                            0xFFFFFFFF,
                            i % 2 == 0 ? span.left : span.right,
                            i < 2 ? span.top : span.bottom};
    }
    image.drawVertices(graphics, strip, triangleStrip);
}

float toFloat(std::uint32_t value) {
    return static_cast<float>(value);
}

} // namespace

void Image::draw(Graphics2D& graphics, float x, float y, bool flipX) {
    const ImageSize size = getSize();
    // No check for an empty image is needed here: the coordinates are the constants 0 and 1, and a
    // zero size merely gives a strip without area.
    drawStrip(*this, graphics,
              halfPixelShifted(rect(x, y, x + toFloat(size.width), y + toFloat(size.height))),
              wholeImage(flipX));
}

void Image::drawRegion(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                       std::uint32_t srcH, float x, float y, bool flipX) {
    // An image without pixels yields no span, so nothing is drawn.
    if (const auto span = region(*this, srcX, srcY, srcW, srcH, flipX)) {
        drawStrip(*this, graphics, halfPixelShifted(rect(x, y, x + toFloat(srcW), y + toFloat(srcH))), *span);
    }
}

void Image::drawStretched(Graphics2D& graphics, float left, float top, float right, float bottom) {
    drawStrip(*this, graphics, halfPixelShifted(rect(left, top, right, bottom)), wholeImage(false));
}

void Image::drawRegionStretched(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                std::uint32_t srcW, std::uint32_t srcH, float left, float top, float right,
                                float bottom) {
    if (const auto span = region(*this, srcX, srcY, srcW, srcH, false)) {
        // The source rectangle decides only the texture coordinates; the size on screen comes from
        // the four edges alone.
        drawStrip(*this, graphics, halfPixelShifted(rect(left, top, right, bottom)), *span);
    }
}

void Image::drawQuad(Graphics2D& graphics, float x0, float y0, float x1, float y1, float x2, float y2,
                     float x3, float y3) {
    // The half-pixel shift is left out, so the corners stay exactly where the caller put them.
    drawStrip(*this, graphics, quad(x0, y0, x1, y1, x2, y2, x3, y3), wholeImage(false));
}

void Image::drawRegionQuad(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                           std::uint32_t srcH, float x0, float y0, float x1, float y1, float x2, float y2,
                           float x3, float y3) {
    if (const auto span = region(*this, srcX, srcY, srcW, srcH, false)) {
        drawStrip(*this, graphics, quad(x0, y0, x1, y1, x2, y2, x3, y3), *span);
    }
}

void Image::drawRotated(Graphics2D& graphics, float centreX, float centreY, float angle, float scale,
                        bool flipX) {
    // The scale is folded into the cosine and sine: angle 0 and scale 2 give c = 2 and s = 0,
    // which doubles every offset. The call is virtual, so an override of drawTransformed serves
    // the rotated draw too.
    drawTransformed(graphics, centreX, centreY, std::cos(angle) * scale, std::sin(angle) * scale, flipX);
}

void Image::drawRegionRotated(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                              std::uint32_t srcH, float centreX, float centreY, float angle, float scale,
                              bool flipX) {
    drawRegionTransformed(graphics, srcX, srcY, srcW, srcH, centreX, centreY, std::cos(angle) * scale,
                          std::sin(angle) * scale, flipX);
}

void Image::drawTransformed(Graphics2D& graphics, float centreX, float centreY, float c, float s,
                            bool flipX) {
    const ImageSize size = getSize();
    drawStrip(
        *this, graphics,
        halfPixelShifted(transformed(centreX, centreY, toFloat(size.width), toFloat(size.height), c, s)),
        wholeImage(flipX));
}

void Image::drawRegionTransformed(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                  std::uint32_t srcW, std::uint32_t srcH, float centreX, float centreY,
                                  float c, float s, bool flipX) {
    if (const auto span = region(*this, srcX, srcY, srcW, srcH, flipX)) {
        // The centre is that of the source rectangle, whose size is used here in place of the
        // whole image's.
        drawStrip(*this, graphics,
                  halfPixelShifted(transformed(centreX, centreY, toFloat(srcW), toFloat(srcH), c, s)), *span);
    }
}

// quad must point to at least four vertices.
void setQuadRect(Vertex2D* quad, float left, float top, float right, float bottom) {
    const Corners corners = rect(left, top, right, bottom);
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i].x = corners.x[i];
        quad[i].y = corners.y[i];
    }
}

} // namespace vx::game
