#pragma once
// World-space sprite quads: an image drawn as a camera-facing rectangle on a layer plane.
#include "engine/core/SharedPtr.h"
#include "engine/game/Vertex3D.h"

#include <array>
#include <span>

namespace vx::game {
class Graphics3D;
class Image;
} // namespace vx::game

namespace tesk {

// World units per image pixel of a sprite quad.
inline constexpr float spriteScaleX = 1.5f;
inline constexpr float spriteScaleY = 1.566046f;

// The four corners of the quad centred on (x, y) at depth z: bottom-left, bottom-right, top-left,
// top-right, white, u mirrored when flip is set.
std::array<vx::game::Vertex3D, 4> spriteQuad(const vx::game::Image& image, float x, float y, float z,
                                             bool flip);
void drawSpriteQuad(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image, float x,
                    float y, float z, bool flip);
// The vertices as one triangle strip through the image's 3D vertex operation.
void drawImageStrip3D(vx::game::Image& image, vx::game::Graphics3D& graphics,
                      std::span<const vx::game::Vertex3D> vertices);

} // namespace tesk
