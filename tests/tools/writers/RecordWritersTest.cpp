// The byte layouts of the ".vxm1", ".vxh" and event-script writers, checked at fixed
// offsets written out by hand.
#include "tools/writers/EventScriptWriter.h"
#include "tools/writers/VxhWriter.h"
#include "tools/writers/VxmWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace writers {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t u32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

float f32At(const Bytes& b, std::size_t at) {
    return std::bit_cast<float>(u32At(b, at));
}

double f64At(const Bytes& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    }
    return std::bit_cast<double>(v);
}

TEST(VxmWriter, FileIsTheCountsThenVerticesMaterialsAndIndexLists) {
    VxmModel model;
    for (int i = 0; i < 3; ++i) {
        VxmVertex v;
        v.x = static_cast<float>(i);
        v.argb = 0x80112233;
        v.u = 0.5f;
        model.vertices.push_back(v);
    }
    model.materials = {VxmMaterial::matte(0.25f, 0.5f, 0.75f), VxmMaterial::matte(1, 1, 1)};
    model.indices = {{0, 1, 2}, {}}; // the second material has no triangles
    const Bytes b = VxmWriter::write(model);
    // 8 + 36 V + 68 M + sum(4 + 6 T)
    ASSERT_EQ(b.size(), 8u + 36 * 3 + 68 * 2 + (4 + 6) + 4);
    EXPECT_EQ(u32At(b, 0), 3u);
    EXPECT_EQ(f32At(b, 4 + 36 * 2), 2.0f); // x of vertex 2
    // Colour stored as B, G, R, A after the six floats.
    EXPECT_EQ(b[4 + 24], 0x33);
    EXPECT_EQ(b[4 + 27], 0x80);
    EXPECT_EQ(f32At(b, 4 + 28), 0.5f);
    const std::size_t materials = 4 + 36 * 3;
    EXPECT_EQ(u32At(b, materials), 2u);
    EXPECT_EQ(f32At(b, materials + 4 + 8), 0.75f);     // diffuse blue
    EXPECT_EQ(f32At(b, materials + 4 + 16 + 4), 0.5f); // ambient follows diffuse
    EXPECT_EQ(f32At(b, materials + 4 + 32), 0.0f);     // no specular
    const std::size_t lists = materials + 4 + 68 * 2;
    EXPECT_EQ(u32At(b, lists), 1u);
    EXPECT_EQ(b[lists + 4 + 4], 2); // third index
    EXPECT_EQ(u32At(b, lists + 10), 0u);
    EXPECT_EQ(VxmWriter::fileSize(model), b.size());
}

TEST(VxhWriter, LinesBoundsRectanglesAndTrianglesFollowEachOther) {
    VxhLayer layer;
    VxhLine floor = VxhLine::floor(-100, 300, 940, 0x05);
    floor.nextLine = 1;
    layer.lines = {floor, VxhLine::wall(300, 940, 1340, false)};
    layer.bounds = {-100, 300, 540, 1940};
    layer.rects = {{-100, 540, 400, 400}};
    layer.triangles = {{1, 2, 3, 4, 5, 6}};
    const Bytes b = VxhWriter::write(layer);
    ASSERT_EQ(b.size(), 4u + 72 * 2 + 16 + 4 + 16 + 4 + 24);
    EXPECT_EQ(u32At(b, 0), 2u);
    // The floor: end points, a = 0, b = 1, c = -y, then the bytes and the links.
    EXPECT_EQ(f64At(b, 4), -100.0);
    EXPECT_EQ(f64At(b, 4 + 24), 940.0);
    EXPECT_EQ(f64At(b, 4 + 40), 1.0);
    EXPECT_EQ(f64At(b, 4 + 48), -940.0);
    EXPECT_EQ(b[4 + 56], 0x05);
    EXPECT_EQ(b[4 + 57], 127);
    EXPECT_EQ(u32At(b, 4 + 60), 0xFFFFFFFFu);
    EXPECT_EQ(u32At(b, 4 + 64), 1u);
    EXPECT_EQ(b[4 + 68], 1); // side: open above
    EXPECT_EQ(b[4 + 69], 0);
    EXPECT_EQ(b[4 + 70], 1); // horizontal
    // The wall open to the left: side 0, vertical, stored as -1, 0, x.
    const std::size_t wall = 4 + 72;
    EXPECT_EQ(f64At(b, wall + 32), -1.0);
    EXPECT_EQ(f64At(b, wall + 48), 300.0);
    EXPECT_EQ(b[wall + 68], 0);
    EXPECT_EQ(b[wall + 69], 1);
    const std::size_t bounds = 4 + 72 * 2;
    EXPECT_EQ(f32At(b, bounds + 12), 1940.0f);
    EXPECT_EQ(u32At(b, bounds + 16), 1u);
    EXPECT_EQ(f32At(b, bounds + 20 + 8), 400.0f);
    EXPECT_EQ(u32At(b, bounds + 36), 1u);
    EXPECT_EQ(f32At(b, bounds + 40 + 20), 6.0f);
}

TEST(EventScriptWriter, WritesTheByteOrderMarkThenLittleEndianUnits) {
    const Bytes b = EventScriptWriter::write(u"[ms,0]あ\n");
    const Bytes expected = {0xFF, 0xFE, '[', 0, 'm', 0, 's', 0, ',', 0, '0', 0, ']', 0, 0x42, 0x30, '\n', 0};
    EXPECT_EQ(b, expected);
}

} // namespace
} // namespace writers
