#pragma once
// Everything drawn in 2D, and every sprite placed in the 3D scene: something with a size in pixels
// that can be drawn whole or in part, at its own size, stretched, on four free corners, or rotated
// and scaled about its centre.
//
// Each draw becomes one strip of four white vertices (top-left, top-right, bottom-left,
// bottom-right; z = rhw = 1) with texture coordinates in the image's own 0..1 space, handed to the
// image's drawVertices, which maps them onto a real texture. The batch applies its tint.
#include "engine/game/Vertex2D.h"
#include "engine/game/Vertex3D.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <span>

namespace vx::game {

class Graphics2D;
class Graphics3D;

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const ImageSize&) const = default;
};

class Image : private boost::noncopyable {
public:
    virtual ~Image() = default;

    virtual ImageSize getSize() const = 0;
    // The primitive type is the batch's: 4 list, 5 strip, 6 fan.
    virtual void drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices,
                              std::uint32_t type) = 0;
    virtual void drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                                std::uint32_t type) = 0;

    // Top-left corner at (x, y). The positions of the draws at an own size, stretched and
    // transformed are shifted by half a pixel up and left so that texels land on pixels; the quad
    // draws place their corners exactly. flipX mirrors the picture left to right.
    virtual void draw(Graphics2D& graphics, float x, float y, bool flipX);
    // The source rectangle (in pixels of the image, not clipped to it) at its own size.
    virtual void drawRegion(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                            std::uint32_t srcH, float x, float y, bool flipX);
    virtual void drawStretched(Graphics2D& graphics, float left, float top, float right, float bottom);
    virtual void drawRegionStretched(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                     std::uint32_t srcW, std::uint32_t srcH, float left, float top,
                                     float right, float bottom);
    // Corners top-left, top-right, bottom-left, bottom-right.
    virtual void drawQuad(Graphics2D& graphics, float x0, float y0, float x1, float y1, float x2, float y2,
                          float x3, float y3);
    virtual void drawRegionQuad(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                std::uint32_t srcW, std::uint32_t srcH, float x0, float y0, float x1,
                                float y1, float x2, float y2, float x3, float y3);
    // Rotated by angle (radians; positive turns clockwise on screen) and scaled about the centre.
    virtual void drawRotated(Graphics2D& graphics, float centreX, float centreY, float angle, float scale,
                             bool flipX);
    virtual void drawRegionRotated(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                   std::uint32_t srcW, std::uint32_t srcH, float centreX, float centreY,
                                   float angle, float scale, bool flipX);
    // Through the matrix (c, -s; s, c) about the centre: an offset (dx, dy) from the centre goes to
    // (dx c - dy s, dx s + dy c).
    virtual void drawTransformed(Graphics2D& graphics, float centreX, float centreY, float c, float s,
                                 bool flipX);
    virtual void drawRegionTransformed(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                       std::uint32_t srcW, std::uint32_t srcH, float centreX, float centreY,
                                       float c, float s, bool flipX);

protected:
    Image() = default;
};

// Positions of a four-vertex strip (top-left, top-right, bottom-left, bottom-right); the other
// fields stay as they are.
void setQuadRect(Vertex2D* quad, float left, float top, float right, float bottom);

} // namespace vx::game
