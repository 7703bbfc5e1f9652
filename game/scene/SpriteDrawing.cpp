/*
 * Turns an image into four world-space corners and passes them to the image as one triangle strip,
 * so callers with their own vertices can enter at the second step.
 */
#include "game/scene/SpriteDrawing.h"

#include "engine/game/Graphics3D.h"
#include "engine/game/Image.h"

namespace tesk {

namespace {
// Primitive type of a triangle strip.
constexpr std::uint32_t triangleStrip = 5;
} // namespace

std::array<vx::game::Vertex3D, 4> spriteQuad(const vx::game::Image& image, float x, float y, float z,
                                             bool flip) {
    const vx::game::ImageSize size = image.getSize();
    // Half sizes, because the quad is built around its centre: an image 100 pixels wide gives 75
    // and spans 150 units.
    const float hw = static_cast<float>(size.width) * spriteScaleX * 0.5f;
    const float hh = static_cast<float>(size.height) * spriteScaleY * 0.5f;
    const float left = flip ? 1.0f : 0.0f;
    const float right = 1.0f - left;
    std::array<vx::game::Vertex3D, 4> quad{};
    // The strip forms triangles from corners 0, 1, 2 and 1, 2, 3, so another corner order would
    // leave part of the rectangle unfilled.
    quad[0] = {.x = x - hw, .y = y - hh, .z = z, .u = left, .v = 1.0f};
    quad[1] = {.x = x + hw, .y = y - hh, .z = z, .u = right, .v = 1.0f};
    quad[2] = {.x = x - hw, .y = y + hh, .z = z, .u = left, .v = 0.0f};
    quad[3] = {.x = x + hw, .y = y + hh, .z = z, .u = right, .v = 0.0f};
    return quad;
}

void drawSpriteQuad(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image, float x,
                    float y, float z, bool flip) {
    const auto quad = spriteQuad(*image, x, y, z, flip);
    drawImageStrip3D(*image, graphics, quad);
}

void drawImageStrip3D(vx::game::Image& image, vx::game::Graphics3D& graphics,
                      std::span<const vx::game::Vertex3D> vertices) {
    image.drawVertices3D(graphics, vertices, triangleStrip);
}

} // namespace tesk
