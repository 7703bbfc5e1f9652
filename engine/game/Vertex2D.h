#pragma once
// The pre-transformed screen vertex of the 2D batch: pixel position, z and rhw (1.0 for images
// and shapes), ARGB colour, texture coordinates.
#include "platform/gfx/Types.h"

#include <cstdint>

namespace vx::game {

struct Vertex2D {
    static constexpr std::uint32_t fvf =
        platform::gfx::D3DFVF_XYZRHW | platform::gfx::D3DFVF_DIFFUSE | platform::gfx::D3DFVF_TEX1;

    float x = 0.0f, y = 0.0f, z = 1.0f, rhw = 1.0f;
    std::uint32_t color = 0xFFFFFFFF;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(Vertex2D) == 28);

} // namespace vx::game
