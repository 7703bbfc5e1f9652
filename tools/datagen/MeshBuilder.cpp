/*
 * Gathers quads into one model, with a separate index list per material. Boxes and walls both go
 * through quad(), which adds four vertices, derives their texture coordinates from position and
 * normal, and picks the winding that survives culling.
 */
#include "tools/datagen/MeshBuilder.h"

#include <cassert>
#include <cmath>

namespace datagen {
namespace {

constexpr float tile = 256;

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Texture coordinates in the plane the face lies in.
void mapUv(const Vec3& p, const Vec3& n, float& u, float& v) {
    // The face normal's main axis picks the plane. On upright faces v is minus the height, so y =
    // 256 gives v = -1 and the texture stands upright.
    if (std::abs(n.y) > 0.5f) {
        u = p.x / tile;
        v = p.z / tile;
    } else if (std::abs(n.x) > 0.5f) {
        u = p.z / tile;
        v = -p.y / tile;
    } else {
        u = p.x / tile;
        v = -p.y / tile;
    }
}

} // namespace

MeshBuilder::MeshBuilder(std::vector<writers::VxmMaterial> materials) {
    // The size must be read before the move below empties the vector.
    model_.indices.resize(materials.size());
    model_.materials = std::move(materials);
}

void MeshBuilder::quad(int material, const Vec3 (&c)[4], const Vec3& n) {
    assert(material >= 0 && static_cast<std::size_t>(material) < model_.materials.size());
    const std::size_t base = model_.vertices.size();
    // Indices are 16 bits wide. Quads share no vertices, since normals differ between faces, so a
    // box costs 20 of the 65536.
    assert(base + 4 <= 65536);
    for (const Vec3& p : c) {
        writers::VxmVertex v;
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
        mapUv(p, n, v.u, v.v);
        model_.vertices.push_back(v);
    }
    // In this left-handed space a triangle whose (b - a) x (c - a) points along the outward
    // normal appears clockwise from that side, so it is kept by the culling.
    const bool keep = dot(cross(minus(c[1], c[0]), minus(c[2], c[0])), n) > 0;
    const int order[2][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}};
    auto& list = model_.indices[static_cast<std::size_t>(material)];
    for (int k : order[keep ? 0 : 1]) {
        list.push_back(static_cast<std::uint16_t>(base + static_cast<std::size_t>(k)));
    }
}

void MeshBuilder::box(float x0, float x1, float y0, float y1, float z0, float z1, int topMaterial,
                      int sideMaterial) {
    // The normals below are fixed, so swapped extents would leave them pointing into the box.
    assert(x0 < x1 && y0 < y1 && z0 < z1);
    quad(topMaterial, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, {0, 1, 0});
    quad(sideMaterial, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, {0, 0, -1});
    quad(sideMaterial, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1});
    quad(sideMaterial, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, {-1, 0, 0});
    quad(sideMaterial, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, {1, 0, 0});
}

void MeshBuilder::wallQuad(float x0, float x1, float y0, float y1, float z, int material) {
    quad(material, {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}}, {0, 0, -1});
}

} // namespace datagen
