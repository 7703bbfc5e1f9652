#pragma once
// A rectangular piece of another image (a cell of a sprite sheet or a tile sheet). Whole draws
// become the source's region draws of the piece; region draws move the requested rectangle into
// the source, clipped neither to the piece nor to the source.
#include "engine/core/SharedPtr.h"
#include "engine/game/Image.h"

namespace vx::game {

class DivImage : public Image {
public:
    // The source's size is taken here.
    DivImage(SharedPtr<Image> source, std::int32_t x, std::int32_t y, std::uint32_t width,
             std::uint32_t height);

    ImageSize getSize() const override { return {width_, height_}; }
    // Coordinates remapped into the piece; nothing over a source without pixels.
    void drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) override;
    void drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                        std::uint32_t type) override;

    void draw(Graphics2D& graphics, float x, float y, bool flipX) override;
    void drawRegion(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                    std::uint32_t srcH, float x, float y, bool flipX) override;
    void drawStretched(Graphics2D& graphics, float left, float top, float right, float bottom) override;
    void drawRegionStretched(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                             std::uint32_t srcH, float left, float top, float right, float bottom) override;
    void drawQuad(Graphics2D& graphics, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                  float y3) override;
    void drawRegionQuad(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                        std::uint32_t srcH, float x0, float y0, float x1, float y1, float x2, float y2,
                        float x3, float y3) override;
    void drawRotated(Graphics2D& graphics, float centreX, float centreY, float angle, float scale,
                     bool flipX) override;
    void drawRegionRotated(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                           std::uint32_t srcH, float centreX, float centreY, float angle, float scale,
                           bool flipX) override;
    void drawTransformed(Graphics2D& graphics, float centreX, float centreY, float c, float s,
                         bool flipX) override;
    void drawRegionTransformed(Graphics2D& graphics, std::int32_t srcX, std::int32_t srcY, std::uint32_t srcW,
                               std::uint32_t srcH, float centreX, float centreY, float c, float s,
                               bool flipX) override;

private:
    template <class V, class Graphics>
    void remap(Graphics& graphics, std::span<const V> vertices, std::uint32_t type);

    SharedPtr<Image> source_;
    std::int32_t x_;
    std::int32_t y_;
    std::uint32_t width_;
    std::uint32_t height_;
    float uScale_ = 0.0f;
    float vScale_ = 0.0f;
    float uOffset_ = 0.0f;
    float vOffset_ = 0.0f;
    bool sourceEmpty_ = true;
};

} // namespace vx::game
