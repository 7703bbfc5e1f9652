/*
 * Adds flat-shaded triangles to the inherited 3D batch and winds the frame up when the surface is
 * destroyed.
 */
#include "engine/game/Graphics3D.h"

#include <glm/geometric.hpp>

#include <array>

namespace vx::game {

Graphics3D::Graphics3D(GraphicDevice& device) : VertexAccepter3D(device) {}

Graphics3D::~Graphics3D() {
    // The effects need flush's result, so the batch goes out first, and the lights stay on until
    // both are done.
    drawQueuedEffects(flush());
    disableLights();
}

void Graphics3D::fillTriangle(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, Color color) {
    const glm::vec3 cross = glm::cross(p2 - p1, p3 - p2);
    // Normalising a zero vector would divide by zero and put NaN into the normals.
    if (cross == glm::vec3(0.0f)) {
        return;
    }
    const glm::vec3 normal = glm::normalize(cross);
    std::array<Vertex3D, 3> triangle{};
    const std::array<glm::vec3, 3> points{p1, p2, p3};
    for (std::size_t i = 0; i < 3; ++i) {
        triangle[i] = Vertex3D{points[i].x, points[i].y, points[i].z, normal.x, normal.y,
                               normal.z,    color.value, 0.0f,        0.0f};
    }
    addVertices({}, platform::gfx::D3DPT_TRIANGLELIST, triangle.data(), 3);
}

} // namespace vx::game
