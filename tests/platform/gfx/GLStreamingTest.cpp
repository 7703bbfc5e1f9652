// What the GL device keeps between draws: user vertices streamed into one buffer (a shared batch
// drawn from its offsets, the buffer refilled past its end), GL state sent only on changes (a
// texture made between draws does not disturb the bound one), and the depth buffer cleared in GL
// only when a draw may have left something other than the far plane in it.
#include "tests/platform/gfx/GLTestDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::gfx::testing {
namespace {

std::vector<Vertex2D> atDepth(std::vector<Vertex2D> vertices, float z) {
    for (Vertex2D& vertex : vertices) {
        vertex.z = z;
    }
    return vertices;
}

// Two quads as one list each, side by side in one array, as a flushed batch holds them.
std::vector<Vertex2D> twoQuadsAsLists(std::uint32_t left, std::uint32_t right) {
    std::vector<Vertex2D> vertices;
    for (const auto& q : {quad2D(0, 0, 4, 4, left), quad2D(8, 0, 4, 4, right)}) {
        vertices.insert(vertices.end(), {q[0], q[1], q[2], q[3], q[2], q[1]});
    }
    return vertices;
}

TEST_F(GLDeviceTest, SharedBatchDrawsEachRecordFromItsOffsetAndIsReadAgainAfterTheShareEnds) {
    begin2D();
    std::vector<Vertex2D> batch = twoQuadsAsLists(0xFFFF0000, 0xFF00FF00);
    device().shareUserVertices(batch.data(), static_cast<std::uint32_t>(batch.size() * sizeof(Vertex2D)));
    ASSERT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, batch.data() + 6, sizeof(Vertex2D)), D3D_OK);
    setBlendMode(device(), 1); // a state change between the records of one batch
    ASSERT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, batch.data(), sizeof(Vertex2D)), D3D_OK);
    device().shareUserVertices(nullptr, 0);
    // The same array refilled, as the next batch of a frame does.
    batch = twoQuadsAsLists(0xFF0000FF, 0xFF0000FF);
    for (Vertex2D& vertex : batch) {
        vertex.y += 8.0f;
    }
    ASSERT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, 4, batch.data(), sizeof(Vertex2D)), D3D_OK);
    end();
    EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(9, 1), 0xFF00FF00u);
    EXPECT_EQ(pixel(1, 9), 0xFF0000FFu);
    EXPECT_EQ(pixel(9, 9), 0xFF0000FFu);
}

// More vertices in one scene than the stream buffer holds: the draws before it was refilled keep
// their own vertices.
TEST_F(GLDeviceTest, StreamBufferRefilledInAFrameKeepsEarlierDraws) {
    constexpr std::uint32_t triangles = 4096 / 3;
    constexpr int draws = 200; // about 22 MB of vertices
    begin2D();
    std::vector<Vertex2D> vertices(triangles * 3, quad2D(0, 0, 1, 1, 0)[0]);
    for (int draw = 0; draw < draws; ++draw) {
        // Only the first triangle covers something: pixel (draw % 64, draw / 64) in its own colour.
        const auto x = static_cast<float>(draw % 64), y = static_cast<float>(draw / 64);
        const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(draw + 1);
        const std::vector<Vertex2D> q = quad2D(x, y, 1, 1, colour);
        vertices[0] = q[0];
        vertices[1] = q[1];
        vertices[2] = q[2];
        vertices[3] = q[3];
        vertices[4] = q[2];
        vertices[5] = q[1];
        ASSERT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, vertices.data(), sizeof(Vertex2D)),
                  D3D_OK);
    }
    end();
    for (int draw = 0; draw < draws; ++draw) {
        ASSERT_EQ(pixel(draw % 64, draw / 64), 0xFF000000u | static_cast<std::uint32_t>(draw + 1)) << draw;
    }
}

TEST_F(GLDeviceTest, ATextureMadeBetweenDrawsLeavesTheBoundTextureDrawing) {
    Ref<Texture> red = makeTexture(device(), 1, 1, {0xFFFF0000u});
    begin2D();
    modulate(red.get());
    draw(quad2D(0, 0, 4, 4, 0xFFFFFFFF));
    // Made and filled while red is bound; the device's stage 0 still holds red.
    Ref<Texture> blue = makeTexture(device(), 1, 1, {0xFF0000FFu});
    draw(quad2D(8, 0, 4, 4, 0xFFFFFFFF));
    blue.reset();
    draw(quad2D(16, 0, 4, 4, 0xFFFFFFFF));
    end();
    EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(9, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(17, 1), 0xFFFF0000u);
}

TEST_F(GLDeviceTest, DepthIsClearedInGLOnlyAfterADrawLeftSomethingNearer) {
    GLDevice& gl = *target_.device;
    begin2D();
    device().setRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device().setRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    const std::uint32_t issued = gl.depthClearsIssued();
    // Far-plane 2D leaves the cleared buffer as it is: its clears need no GL work.
    draw(quad2D(0, 0, 8, 8, 0xFFFF0000));
    ASSERT_EQ(device().clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    EXPECT_EQ(gl.depthClearsIssued(), issued);
    // Nearer than the far plane: the next clear is real, so a farther quad passes afterwards.
    draw(atDepth(quad2D(0, 0, 8, 8, 0xFF00FF00), 0.5f));
    ASSERT_EQ(device().clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    EXPECT_EQ(gl.depthClearsIssued(), issued + 1);
    draw(atDepth(quad2D(0, 0, 8, 8, 0xFF0000FF), 0.7f));
    // A clear to another depth counts as touching the buffer: far-plane 2D then fails the test.
    ASSERT_EQ(device().clear(D3DCLEAR_ZBUFFER, 0, 0.25f, 0), D3D_OK);
    draw(quad2D(8, 8, 8, 8, 0xFFFFFFFF));
    ASSERT_EQ(device().clear(D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    EXPECT_EQ(gl.depthClearsIssued(), issued + 3);
    end();
    EXPECT_EQ(pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(pixel(10, 10), 0xFF000000u);
}

// The plain 2D program knows only "at least the reference"; another function draws through the
// general one, with the same texture x colour stage.
TEST_F(GLDeviceTest, AnAlphaTestOtherThanAtLeastTheReferenceStillHolds) {
    Ref<Texture> texture = makeTexture(device(), 2, 1, {0x0FFFFFFFu, 0x10FFFFFFu});
    begin2D();
    device().setRenderState(D3DRS_ALPHATESTENABLE, 1);
    device().setRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    device().setRenderState(D3DRS_ALPHAREF, 16);
    modulate(texture.get());
    draw(quad2D(0, 0, 2, 1, 0xFFFFFFFF));
    end();
    EXPECT_EQ(pixel(0, 0), 0xFF0F0F0Fu);
    EXPECT_EQ(pixel(1, 0), 0xFF000000u);
}

// The alpha test left out where it can discard nothing that shows must draw what it would draw.
struct AlphaTestCase {
    const char* name;
    std::uint32_t texel;
    std::uint32_t vertexColour;
    int blendMode;
    std::uint32_t expected;
};

class GLAlphaTestTest : public GLDeviceTest, public ::testing::WithParamInterface<AlphaTestCase> {};

TEST_P(GLAlphaTestTest, DrawsAsTheAlphaTestWould) {
    const AlphaTestCase& c = GetParam();
    // The second texel is opaque, so the texture has visible texels of either kind.
    Ref<Texture> texture = makeTexture(device(), 2, 1, {c.texel, 0xFF00FF00u});
    begin2D(0xFF404040u);
    device().setRenderState(D3DRS_ALPHATESTENABLE, 1);
    device().setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device().setRenderState(D3DRS_ALPHAREF, 16);
    setBlendMode(device(), c.blendMode);
    modulate(texture.get());
    draw(quad2D(0, 0, 2, 1, c.vertexColour));
    end();
    EXPECT_TRUE(nearColour(pixel(0, 0), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texels, GLAlphaTestTest,
    ::testing::Values(AlphaTestCase{"TransparentUnderAlphaBlending", 0x00FF0000u, 0xFFFFFFFFu, 0,
                                    0xFF404040u},
                      AlphaTestCase{"TransparentUnderAdding", 0x00FF0000u, 0xFFFFFFFFu, 1, 0xFF404040u},
                      // Premultiplied blending would add the colour of a transparent texel.
                      AlphaTestCase{"TransparentPremultiplied", 0x00FF0000u, 0xFFFFFFFFu, 2, 0xFF404040u},
                      // 30 x 128 / 255 is below 16 once the vertex alpha is applied.
                      AlphaTestCase{"FadedBelowTheReference", 0x1EFF0000u, 0x80FFFFFFu, 0, 0xFF404040u},
                      AlphaTestCase{"Opaque", 0xFFFF0000u, 0xFFFFFFFFu, 0, 0xFFFF0000u}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::gfx::testing
