#pragma once
// The layout of a ".vxm1" stage model, checked before any of it is used. Little-endian, no
// header: u32 vertex count V, V vertices of 36 bytes (Vertex3D), u32 material count M, M
// materials of 68 bytes (diffuse, ambient, specular, emissive RGBA, power), then for each
// material in order a u32 triangle count T and 3 T u16 vertex indices (a triangle list).
//
// A file is accepted only when it is exactly 8 + 36 V + 68 M + sum(4 + 6 T) bytes long, has at
// least one vertex and every index is below V.
#include "platform/gfx/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vx::game {

struct ModelFile {
    static constexpr std::uint32_t vertexRecordBytes = 36;
    static constexpr std::uint32_t materialRecordBytes = 68;

    // The vertex records as they are in the file.
    std::span<const std::uint8_t> vertices;
    std::vector<platform::gfx::Material> materials;
    // Per material, its u16 indices as they are in the file (empty for a material without
    // triangles).
    std::vector<std::span<const std::uint8_t>> indices;

    std::uint32_t vertexCount() const {
        return static_cast<std::uint32_t>(vertices.size() / vertexRecordBytes);
    }
    std::uint32_t indexCount(std::size_t material) const {
        return static_cast<std::uint32_t>(indices[material].size() / 2);
    }
    // The material's i-th vertex index.
    std::uint16_t index(std::size_t material, std::uint32_t i) const;

    // The views point into bytes; nothing when they are not a well-formed model.
    static std::optional<ModelFile> parse(std::span<const std::uint8_t> bytes);
};

} // namespace vx::game
