#pragma once
// The frame's 3D drawing surface, handed to every panel's draw3D. Camera, projection, fog and
// lighting start from their defaults in every frame. Its destruction flushes the batch, draws the
// effects still queued and switches off the lights the frame enabled.
#include "engine/game/Color.h"
#include "engine/game/VertexAccepter.h"

#include <glm/vec3.hpp>

namespace vx::game {

class Graphics3D final : public VertexAccepter3D {
public:
    explicit Graphics3D(GraphicDevice& device);
    ~Graphics3D();

    // Untextured, lit by the normal normalise(cross(p2 - p1, p3 - p2)); nothing when the points
    // make no triangle (that cross product is zero).
    void fillTriangle(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, Color color);
};

} // namespace vx::game
