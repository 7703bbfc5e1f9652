#pragma once
// The lit world vertex of the 3D batch and of model files: position, normal, ARGB colour, texture
// coordinates.
#include "platform/gfx/Types.h"

#include <cstdint>

namespace vx::game {

struct Vertex3D {
    static constexpr std::uint32_t fvf = platform::gfx::D3DFVF_XYZ | platform::gfx::D3DFVF_NORMAL |
                                         platform::gfx::D3DFVF_DIFFUSE | platform::gfx::D3DFVF_TEX1;

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    std::uint32_t color = 0xFFFFFFFF;
    float u = 0.0f, v = 0.0f;
};
static_assert(sizeof(Vertex3D) == 36);

} // namespace vx::game
