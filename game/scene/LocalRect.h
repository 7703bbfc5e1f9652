#pragma once
// A rectangle in a character's facing frame, and the world rectangle it stands for.
namespace tesk {

class Character;

// x, y is the lower-left corner (y grows upward).
struct WorldRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool operator==(const WorldRect&) const = default;
};

struct LocalRect {
    const Character* origin = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    // Left edge origin.x + x, or origin.x - x - w when the origin faces left; bottom origin.y + y.
    WorldRect toWorld() const;
};

} // namespace tesk
