/*
 * Draws a fading picture of a heroine who is leaving in a swap. Position is copied once at
 * construction and then rises on its own, while cell, depth and facing are read from the heroine
 * on each draw, so she must outlive the effect. Size and alpha are computed from the frame counter
 * alone.
 */
#include "game/player/SwapEffect.h"

#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerKit.h"
#include "game/scene/SpriteDrawing.h"

#include "engine/game/Image.h"
#include "engine/game/Vertex3D.h"

#include <algorithm>
#include <array>

namespace tesk {

SwapEffect::SwapEffect(PlayerCharacter& heroine)
    : GameObject(*heroine.scene, heroine.layer), heroine(&heroine), x(heroine.x), y(heroine.y) {}

void SwapEffect::step() {
    ++frame;
    // The difference is negative until frame 30, so subtracting it moves the picture up: 11.6 at
    // frame 1, 0 at frame 30, 174 in total.
    y -= static_cast<float>(frame - lifeFrames) * 0.4f;
    if (frame >= lifeFrames) {
        alive = false;
    }
}

float SwapEffect::halfWidth(float w) const {
    // The full width goes from 1.5 times the cell to 0.45 times; a cell 128 wide has a half width
    // of 96 at first and 28.8 at frame 30.
    return (1.5f - static_cast<float>(frame) * 0.035f) * w * 0.5f;
}

float SwapEffect::halfHeight(float h) const {
    return static_cast<float>(frame + 30) * h * 0.05220153f * 0.5f;
}

std::int32_t SwapEffect::alpha() const {
    // Multiplying before dividing keeps the integer steps fine: frame 15 gives 127. The lower
    // bound stops a later frame from turning negative and spilling into the shifted colour.
    return std::max((lifeFrames - frame) * 255 / lifeFrames, 0);
}

void SwapEffect::draw(vx::game::Graphics3D& graphics) {
    TintScope fade(graphics, static_cast<std::uint32_t>(alpha()) << 24 | 0xFFFFFFu);
    const auto cell = heroineCell(*heroine, 0, 256, 512);
    const auto size = cell->getSize();
    const float hw = halfWidth(static_cast<float>(size.width));
    const float hh = halfHeight(static_cast<float>(size.height));
    const float z = heroine->depth;
    // Swapping the two u values mirrors the picture without changing the order of the corners.
    const float u0 = heroine->facingLeft ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    std::array<vx::game::Vertex3D, 4> quad{};
    quad[0] = {.x = x - hw, .y = y - hh, .z = z, .u = u0, .v = 1.0f};
    quad[1] = {.x = x + hw, .y = y - hh, .z = z, .u = u1, .v = 1.0f};
    quad[2] = {.x = x - hw, .y = y + hh, .z = z, .u = u0, .v = 0.0f};
    quad[3] = {.x = x + hw, .y = y + hh, .z = z, .u = u1, .v = 0.0f};
    drawImageStrip3D(*cell, graphics, quad);
}

} // namespace tesk
