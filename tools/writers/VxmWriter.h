#pragma once
// ".vxm1" stage models: u32 V, V vertices of 36 bytes, u32 M, M materials of 68 bytes, then per
// material a u32 triangle count T and 3 * T u16 vertex indices (a triangle list).
// The file is exactly 8 + 36 V + 68 M + sum(4 + 6 T) bytes long.
#include <array>
#include <cstdint>
#include <vector>

namespace writers {

struct VxmVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    std::uint32_t argb = 0xFFFFFFFF; // stored as B, G, R, A
    float u = 0, v = 0;
};

// The device's material record: diffuse, ambient, specular, emissive (r, g, b, a) and power.
struct VxmMaterial {
    std::array<float, 4> diffuse{1, 1, 1, 1};
    std::array<float, 4> ambient{1, 1, 1, 1};
    std::array<float, 4> specular{0, 0, 0, 0};
    std::array<float, 4> emissive{0, 0, 0, 0};
    float power = 0;

    // Lit by the stage light: ambient follows diffuse, no specular or emissive share.
    static VxmMaterial matte(float r, float g, float b);
};

struct VxmModel {
    std::vector<VxmVertex> vertices;
    std::vector<VxmMaterial> materials;
    // One triangle list per material; a material may have none.
    std::vector<std::vector<std::uint16_t>> indices;
};

class VxmWriter {
public:
    static constexpr std::size_t vertexBytes = 36;
    static constexpr std::size_t materialBytes = 68;

    // The model must have one index list per material, whole triangles and indices below V.
    static std::vector<std::uint8_t> write(const VxmModel& model);
    static std::size_t fileSize(const VxmModel& model);
};

} // namespace writers
