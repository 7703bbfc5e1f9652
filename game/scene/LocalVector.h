#pragma once
// A vector in a character's facing frame: x grows in the direction the character faces.
#include <glm/vec2.hpp>

namespace tesk {

class Character;

struct LocalVector {
    const Character* origin = nullptr;
    float x = 0.0f;
    float y = 0.0f;

    // The point origin + (x, y), x mirrored when the origin faces left.
    glm::vec2 toWorld() const;
};

} // namespace tesk
