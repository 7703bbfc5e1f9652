/*
 * Turns plain shapes into vertices of one colour and hands them to the inherited addVertices,
 * while an image is asked to draw itself onto this surface.
 */
#include "engine/game/Graphics2D.h"

#include "engine/game/Image.h"

#include <array>

namespace vx::game {

Graphics2D::Graphics2D(GraphicDevice& device) : VertexAccepter(device) {}

Graphics2D::~Graphics2D() {
    flush();
}

void Graphics2D::fillRect(Color color, float x, float y, float width, float height) {
    // With x = 10 and width = 4 the edges lie at 9.5 and 13.5, around the pixel centres 10 to 13.
    fillQuad(color, x - 0.5f, y - 0.5f, x + width - 0.5f, y + height - 0.5f);
}

void Graphics2D::fillQuad(Color color, float left, float top, float right, float bottom) {
    std::array<Vertex2D, 4> quad{};
    for (Vertex2D& vertex : quad) {
        // setQuadRect writes only x and y, so depth, colour and texture coordinates must be set
        // here first.
        vertex = Vertex2D{0.0f, 0.0f, 1.0f, 1.0f, color.value, 0.0f, 0.0f};
    }
    setQuadRect(quad.data(), left, top, right, bottom);
    addVertices({}, platform::gfx::D3DPT_TRIANGLESTRIP, quad.data(), 4);
}

void Graphics2D::fillTriangle(Color color, float x1, float y1, float x2, float y2, float x3, float y3) {
    const std::array<Vertex2D, 3> triangle{Vertex2D{x1, y1, 1.0f, 1.0f, color.value, 0.0f, 0.0f},
                                           Vertex2D{x2, y2, 1.0f, 1.0f, color.value, 0.0f, 0.0f},
                                           Vertex2D{x3, y3, 1.0f, 1.0f, color.value, 0.0f, 0.0f}};
    addVertices({}, platform::gfx::D3DPT_TRIANGLELIST, triangle.data(), 3);
}

void Graphics2D::drawImage(const SharedPtr<Image>& image, bool flipX, float x, float y) {
    if (image) {
        image->draw(*this, x, y, flipX);
    }
}

} // namespace vx::game
