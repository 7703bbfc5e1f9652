/*
 * Forwards drawing calls to a held image that the derived class supplies at construction and may
 * swap through setDelegate. The pointer is read at each call, so a swap takes effect from the next
 * draw, and nothing is cached or converted on the way. The drawing methods use the pointer without
 * a check, so it must be non-empty whenever one of them runs.
 */
#pragma once
// Base of images that show another image, the current delegate, chosen by the derived class:
// every drawing operation goes to the delegate unchanged. The size is the derived class's own.
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"

#include <utility>

namespace vx::game {

template <class Derived>
class DelegateImage : public Image {
public:
    // Texture coordinates pass through as given, so they are relative to the delegate's whole
    // picture.
    void drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) override {
        delegate_->drawVertices(graphics, vertices, type);
    }
    void drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                        std::uint32_t type) override {
        delegate_->drawVertices3D(graphics, vertices, type);
    }
    void draw(Graphics2D& graphics, float x, float y, bool flipX) override {
        delegate_->draw(graphics, x, y, flipX);
    }
    // The source rectangle is in the delegate's own pixels. A derived class that reports another
    // size has to override this if callers' rectangles are meant in that size.
    void drawRegion(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                    std::uint32_t srcH, float x, float y, bool flipX) override {
        delegate_->drawRegion(graphics, srcX, srcY, srcW, srcH, x, y, flipX);
    }
    void drawStretched(Graphics2D& graphics, float left, float top, float right, float bottom) override {
        delegate_->drawStretched(graphics, left, top, right, bottom);
    }
    void drawRegionStretched(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                             std::uint32_t srcH, float left, float top, float right, float bottom) override {
        delegate_->drawRegionStretched(graphics, srcX, srcY, srcW, srcH, left, top, right, bottom);
    }
    void drawQuad(Graphics2D& graphics, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                  float y3) override {
        delegate_->drawQuad(graphics, x0, y0, x1, y1, x2, y2, x3, y3);
    }
    void drawRegionQuad(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                        std::uint32_t srcH, float x0, float y0, float x1, float y1, float x2, float y2,
                        float x3, float y3) override {
        delegate_->drawRegionQuad(graphics, srcX, srcY, srcW, srcH, x0, y0, x1, y1, x2, y2, x3, y3);
    }
    void drawRotated(Graphics2D& graphics, float centreX, float centreY, float angle, float scale,
                     bool flipX) override {
        delegate_->drawRotated(graphics, centreX, centreY, angle, scale, flipX);
    }
    void drawRegionRotated(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                           std::uint32_t srcH, float centreX, float centreY, float angle, float scale,
                           bool flipX) override {
        delegate_->drawRegionRotated(graphics, srcX, srcY, srcW, srcH, centreX, centreY, angle, scale, flipX);
    }
    void drawTransformed(Graphics2D& graphics, float centreX, float centreY, float c, float s,
                         bool flipX) override {
        delegate_->drawTransformed(graphics, centreX, centreY, c, s, flipX);
    }
    void drawRegionTransformed(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                               std::uint32_t srcH, float centreX, float centreY, float c, float s,
                               bool flipX) override {
        delegate_->drawRegionTransformed(graphics, srcX, srcY, srcW, srcH, centreX, centreY, c, s, flipX);
    }

    // Refers to the member itself, so after setDelegate the same reference shows the new image;
    // copy the pointer to keep the present one alive.
    const SharedPtr<Image>& delegate() const { return delegate_; }

protected:
    // The pointer arrives by value and is moved in, so the image keeps its own share for as long
    // as it is the delegate.
    explicit DelegateImage(SharedPtr<Image> delegate) : delegate_(std::move(delegate)) {}

    // Gives up the share in the previous image, which goes away here if nobody else holds it.
    // Passing an empty pointer leaves the drawing methods nothing to call.
    void setDelegate(const SharedPtr<Image>& delegate) { delegate_ = delegate; }

private:
    SharedPtr<Image> delegate_;
};

} // namespace vx::game
