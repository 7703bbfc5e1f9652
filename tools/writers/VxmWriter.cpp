/*
 * Serialises a stage model: vertices, materials, then the triangle lists. A list belongs to the
 * material at the same position and no separate list count is stored, so the two numbers must
 * agree. fileSize() works out the length on its own and write() asserts against it, so a layout
 * change has to be made in both.
 */
#include "tools/writers/VxmWriter.h"

#include "tools/writers/ByteWriter.h"

#include <cassert>
#include <initializer_list>

namespace writers {
namespace {

void colour(ByteWriter& out, const std::array<float, 4>& rgba) {
    for (float channel : rgba) {
        out.f32(channel);
    }
}

} // namespace

VxmMaterial VxmMaterial::matte(float r, float g, float b) {
    VxmMaterial material;
    material.diffuse = {r, g, b, 1};
    material.ambient = material.diffuse;
    return material;
}

std::size_t VxmWriter::fileSize(const VxmModel& model) {
    // The 8 covers the vertex and material counts. Below, a list of six indices adds 4 + 12 = 16
    // bytes.
    std::size_t size = 8 + vertexBytes * model.vertices.size() + materialBytes * model.materials.size();
    for (const auto& list : model.indices) {
        size += 4 + 2 * list.size();
    }
    return size;
}

std::vector<std::uint8_t> VxmWriter::write(const VxmModel& model) {
    assert(model.indices.size() == model.materials.size());
    // A 16-bit index reaches 0 to 65535, hence at most 65536 vertices.
    assert(model.vertices.size() <= 65536);
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(model.vertices.size()));
    for (const VxmVertex& v : model.vertices) {
        for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz}) {
            out.f32(f);
        }
        out.u32(v.argb);
        out.f32(v.u);
        out.f32(v.v);
    }
    out.u32(static_cast<std::uint32_t>(model.materials.size()));
    for (const VxmMaterial& m : model.materials) {
        colour(out, m.diffuse);
        colour(out, m.ambient);
        colour(out, m.specular);
        colour(out, m.emissive);
        out.f32(m.power);
    }
    for (const auto& list : model.indices) {
        assert(list.size() % 3 == 0);
        // Counts triangles, not indices: six indices are stored as 2, and an empty list as just a
        // 0.
        out.u32(static_cast<std::uint32_t>(list.size() / 3));
        for (std::uint16_t index : list) {
            assert(index < model.vertices.size());
            out.u16(index);
        }
    }
    assert(out.size() == fileSize(model));
    return out.take();
}

} // namespace writers
