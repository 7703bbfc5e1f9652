/*
 * Presents a rectangle of a source image as an image of its own by translating coordinates and
 * handing the draws on to the source. Pixel-based draws add the rectangle's corner to the
 * requested position, while vertex draws scale and shift u and v with factors computed once in the
 * constructor. A source that is itself a piece adds its own corner in turn, so pieces can be
 * nested.
 */
#include "engine/game/DivImage.h"

#include "engine/game/ImageVertices.h"

namespace vx::game {

DivImage::DivImage(SharedPtr<Image> source, std::int32_t x, std::int32_t y, std::uint32_t width,
                   std::uint32_t height)
    : source_(std::move(source)), x_(x), y_(y), width_(width), height_(height) {
    // Asked through the member, because the parameter has been moved from by now.
    const ImageSize size = source_->getSize();
    sourceEmpty_ = size.width == 0 || size.height == 0;
    // With a zero side the divisions below would have no finite result; the factors stay 0 and
    // vertex draws are dropped.
    if (!sourceEmpty_) {
        const auto sourceWidth = static_cast<float>(size.width);
        const auto sourceHeight = static_cast<float>(size.height);
        // The factors turn 0..1 across the piece into its part of the source. For a piece of 64 x
        // 32 at (32, 64) in a 256 x 128 source both scales are 0.25 and the offsets are 0.125 and
        // 0.5, so u = 1 becomes 0.375, pixel column 96 = 32 + 64.
        uScale_ = static_cast<float>(width) / sourceWidth;
        vScale_ = static_cast<float>(height) / sourceHeight;
        uOffset_ = static_cast<float>(x) / sourceWidth;
        vOffset_ = static_cast<float>(y) / sourceHeight;
    }
}

template <class V, class Graphics>
void DivImage::remap(Graphics& graphics, std::span<const V> vertices, std::uint32_t type) {
    if (sourceEmpty_) {
        return;
    }
    // The caller's vertices are read-only, so the coordinates are changed in a scratch copy, which
    // lives until the source's draw call returns.
    detail::VertexScratch<V> piece(vertices);
    for (V& vertex : piece.vertices()) {
        vertex.u = vertex.u * uScale_ + uOffset_;
        vertex.v = vertex.v * vScale_ + vOffset_;
    }
    detail::passVertices(*source_, graphics, piece.vertices(), type);
}

void DivImage::drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) {
    remap(graphics, vertices, type);
}

void DivImage::drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices, std::uint32_t type) {
    remap(graphics, vertices, type);
}

// Unlike the vertex draws, this is passed on even when the source has no pixels.
void DivImage::draw(Graphics2D& graphics, float x, float y, bool flipX) {
    source_->drawRegion(graphics, x_, y_, width_, height_, x, y, flipX);
}

// srcX and srcY count from the piece's corner: (5, 3) in a piece at (32, 64) reads the source from
// (37, 67). Width and height pass unchanged, so a rectangle reaching past the piece takes in what
// lies beside it.
void DivImage::drawRegion(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                          std::uint32_t srcH, float x, float y, bool flipX) {
    source_->drawRegion(graphics, x_ + srcX, y_ + srcY, srcW, srcH, x, y, flipX);
}

void DivImage::drawStretched(Graphics2D& graphics, float left, float top, float right, float bottom) {
    source_->drawRegionStretched(graphics, x_, y_, width_, height_, left, top, right, bottom);
}

void DivImage::drawRegionStretched(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                   std::uint32_t srcW, std::uint32_t srcH, float left, float top, float right,
                                   float bottom) {
    source_->drawRegionStretched(graphics, x_ + srcX, y_ + srcY, srcW, srcH, left, top, right, bottom);
}

void DivImage::drawQuad(Graphics2D& graphics, float x0, float y0, float x1, float y1, float x2, float y2,
                        float x3, float y3) {
    source_->drawRegionQuad(graphics, x_, y_, width_, height_, x0, y0, x1, y1, x2, y2, x3, y3);
}

void DivImage::drawRegionQuad(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                              std::uint32_t srcH, float x0, float y0, float x1, float y1, float x2, float y2,
                              float x3, float y3) {
    source_->drawRegionQuad(graphics, x_ + srcX, y_ + srcY, srcW, srcH, x0, y0, x1, y1, x2, y2, x3, y3);
}

// Centre, angle and scale describe the target and need no shift; only the source rectangle comes
// from the piece.
void DivImage::drawRotated(Graphics2D& graphics, float centreX, float centreY, float angle, float scale,
                           bool flipX) {
    source_->drawRegionRotated(graphics, x_, y_, width_, height_, centreX, centreY, angle, scale, flipX);
}

void DivImage::drawRegionRotated(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                 std::uint32_t srcW, std::uint32_t srcH, float centreX, float centreY,
                                 float angle, float scale, bool flipX) {
    source_->drawRegionRotated(graphics, x_ + srcX, y_ + srcY, srcW, srcH, centreX, centreY, angle, scale,
                               flipX);
}

void DivImage::drawTransformed(Graphics2D& graphics, float centreX, float centreY, float c, float s,
                               bool flipX) {
    source_->drawRegionTransformed(graphics, x_, y_, width_, height_, centreX, centreY, c, s, flipX);
}

void DivImage::drawRegionTransformed(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY,
                                     std::uint32_t srcW, std::uint32_t srcH, float centreX, float centreY,
                                     float c, float s, bool flipX) {
    source_->drawRegionTransformed(graphics, x_ + srcX, y_ + srcY, srcW, srcH, centreX, centreY, c, s, flipX);
}

} // namespace vx::game
