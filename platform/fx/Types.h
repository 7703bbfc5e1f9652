#pragma once
// Plain types of the particle runtime's interface.
#include <cstdint>

namespace platform::gfx {
class Texture;
}

namespace platform::fx {

// One playing instance. Handles grow monotonically and are never reused during a run.
using Handle = std::int32_t;
constexpr Handle kInvalidHandle = -1;

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// Row-major with row vectors, like the Direct3D matrices the engine hands over; the same 16 floats
// in memory as the glm::mat4 of the same transform.
struct Matrix44 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// How the effect files' z axis meets the world: the files are right-handed (z toward the viewer);
// under leftHanded their z is negated. rightHanded is the default.
enum class CoordinateSystem : std::int32_t {
    leftHanded = 0,
    rightHanded = 1,
};

// A texture as the texture loader hands it out: a device texture the loader keeps alive until
// it is unloaded; null draws untextured.
using TextureRef = gfx::Texture*;

// The kinds of shape renderer a renderer makes for a manager.
enum class ShapeKind : std::int32_t {
    sprite,
    ribbon,
    track,
    ring,
    model,
};

} // namespace platform::fx
