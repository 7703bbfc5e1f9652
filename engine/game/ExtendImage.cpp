/*
 * Draws a source image at a size of its own by stretching it over a rectangle of that size; vertex
 * draws go to the source unchanged.
 */
#include "engine/game/ExtendImage.h"

#include <utility>

namespace vx::game {

ExtendImage::ExtendImage(SharedPtr<Image> source, ImageSize size) : source_(std::move(source)), size_(size) {}

void ExtendImage::drawVertices(Graphics2D& graphics, std::span<const Vertex2D> vertices, std::uint32_t type) {
    source_->drawVertices(graphics, vertices, type);
}

void ExtendImage::drawVertices3D(Graphics3D& graphics, std::span<const Vertex3D> vertices,
                                 std::uint32_t type) {
    source_->drawVertices3D(graphics, vertices, type);
}

void ExtendImage::draw(Graphics2D& graphics, float x, float y, bool flipX) {
    float left = x;
    float right = x + static_cast<float>(size_.width);
    // Mirrors in place: with x = 10 and width 100 the quad runs from 110 to 10 and covers the same
    // pixels.
    if (flipX) {
        std::swap(left, right);
    }
    source_->drawStretched(graphics, left, y, right, y + static_cast<float>(size_.height));
}

} // namespace vx::game
