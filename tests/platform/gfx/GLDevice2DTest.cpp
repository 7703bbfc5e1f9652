// Pixel checks of the 2D path: pre-transformed vertices, blending, alpha test, texture stage,
// viewport clipping. Expected values follow Direct3D's rules, computed by hand.
#include "GLTestDevice.h"

namespace platform::gfx::testing {
namespace {

struct BlendCase {
    const char* name;
    int mode;
    std::uint32_t background;
    std::uint32_t source;
    std::uint32_t expected; // alpha of the back buffer reads 0xFF (X8R8G8B8)
};

class GLBlendTest : public GLDeviceTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GLBlendTest, BlendsSourceOverBackground) {
    const BlendCase& c = GetParam();
    begin2D(c.background);
    setBlendMode(device(), c.mode);
    draw(quad2D(4, 4, 8, 8, c.source));
    end();
    EXPECT_TRUE(nearColour(pixel(6, 6), c.expected));
    EXPECT_EQ(pixel(2, 2), c.background | 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GLBlendTest,
    ::testing::Values(BlendCase{"AlphaHalfRedOverBlue", 0, 0xFF0000FF, 0x80FF0000, 0xFF80007F},
                      BlendCase{"AlphaOpaque", 0, 0xFF0000FF, 0xFF00FF00, 0xFF00FF00},
                      BlendCase{"AdditiveOverBlack", 1, 0xFF000000, 0x80FFFFFF, 0xFF808080},
                      BlendCase{"AdditiveOverGrey", 1, 0xFF404040, 0x80FFFFFF, 0xFFC0C0C0},
                      BlendCase{"PremultipliedOverBlack", 2, 0xFF000000, 0x80404040, 0xFF404040},
                      BlendCase{"PremultipliedOverWhite", 2, 0xFFFFFFFF, 0x80404040, 0xFFBFBFBF},
                      BlendCase{"MultiplyOverWhite", 3, 0xFFFFFFFF, 0xFF808080, 0xFF808080},
                      BlendCase{"MultiplyOverRed", 3, 0xFFFF0000, 0xFF8040FF, 0xFF800000}),
    [](const auto& info) { return std::string(info.param.name); });

// The back buffer is X8R8G8B8: blending reads its alpha as 1 whatever was drawn into it before,
// and read-back reports it opaque.
TEST_F(GLDeviceTest, DestinationAlphaOfTheBackBufferIsOne) {
    begin2D();
    draw(quad2D(0, 0, 4, 4, 0x80FF0000));
    device().setRenderState(D3DRS_SRCBLEND, D3DBLEND_INVDESTALPHA);
    device().setRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
    draw(quad2D(0, 0, 4, 4, 0xFF0000FF));
    end();
    EXPECT_TRUE(nearColour(pixel(1, 1), 0xFF800000u));
}

// Texel alpha 15 is discarded and 16 kept by the alpha test the engine sets (GREATEREQUAL 16);
// without the test both are blended.
TEST_F(GLDeviceTest, AlphaTestKeepsSixteenAndDiscardsFifteen) {
    for (const bool alphaTest : {true, false}) {
        Ref<Texture> texture = makeTexture(device(), 2, 1, {0x0FFFFFFFu, 0x10FFFFFFu});
        begin2D();
        device().setRenderState(D3DRS_ALPHATESTENABLE, alphaTest ? 1 : 0);
        device().setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        device().setRenderState(D3DRS_ALPHAREF, 16);
        modulate(texture.get());
        draw(quad2D(0, 0, 2, 1, 0xFFFFFFFF));
        end();
        EXPECT_EQ(pixel(0, 0), alphaTest ? 0xFF000000u : 0xFF0F0F0Fu) << "alpha test " << alphaTest;
        EXPECT_EQ(pixel(1, 0), 0xFF101010u) << "alpha test " << alphaTest;
    }
}

struct StageCase {
    const char* name;
    std::uint32_t colourOp, colourArg1, colourArg2;
    std::uint32_t expected;
};

class GLStageTest : public GLDeviceTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(GLStageTest, CombinesTextureAndDiffuse) {
    const StageCase& c = GetParam();
    Ref<Texture> texture = makeTexture(device(), 1, 1, {0xFF808080u});
    begin2D();
    device().setTexture(0, texture.get());
    device().setTextureStageState(0, D3DTSS_COLOROP, c.colourOp);
    device().setTextureStageState(0, D3DTSS_COLORARG1, c.colourArg1);
    device().setTextureStageState(0, D3DTSS_COLORARG2, c.colourArg2);
    draw(quad2D(0, 0, 4, 4, 0xFF00FF40));
    end();
    EXPECT_TRUE(nearColour(pixel(1, 1), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Stage0, GLStageTest,
    ::testing::Values(StageCase{"Modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF008020},
                      StageCase{"SelectDiffuse", D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE, 0xFF00FF40},
                      StageCase{"SelectTexture", D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF808080},
                      StageCase{"SelectSecondArgument", D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                                0xFF00FF40},
                      StageCase{"Disabled", D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_TEXTURE, 0xFF00FF40}),
    [](const auto& info) { return std::string(info.param.name); });

// An image drawn at (10, 20) with the engine's -0.5 shift starts exactly at pixel (10, 20), and
// every texel lands on its own pixel.
TEST_F(GLDeviceTest, ImageQuadMapsTexelsOneToOneFromItsCorner) {
    constexpr std::uint32_t w = 16, h = 8;
    std::vector<std::uint32_t> texels;
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            texels.push_back(0xFF000011u | (x * 16) << 16 | (y * 32) << 8);
        }
    }
    Ref<Texture> texture = makeTexture(device(), w, h, texels);
    begin2D();
    modulate(texture.get());
    draw(quad2D(10, 20, w, h, 0xFFFFFFFF));
    end();
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            ASSERT_EQ(pixel(10 + x, 20 + y), texels[y * w + x]) << x << ", " << y;
        }
    }
    EXPECT_EQ(pixel(9, 20), 0xFF000000u);
    EXPECT_EQ(pixel(10, 19), 0xFF000000u);
    EXPECT_EQ(pixel(10 + w, 20), 0xFF000000u);
    EXPECT_EQ(pixel(10, 20 + h), 0xFF000000u);
}

// A 2D quad at z 1.0 passes the z test against a depth buffer cleared to 1.0.
TEST_F(GLDeviceTest, PretransformedQuadAtFarDepthPassesZTest) {
    begin2D();
    device().setRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    draw(quad2D(0, 0, 4, 4, 0xFFFF0000));
    end();
    EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
}

// The viewport clips pre-transformed drawing without moving it, and Clear covers it only.
TEST_F(GLDeviceTest, ViewportClipsTwoDimensionalDrawingAndClear) {
    begin2D();
    ASSERT_EQ(device().setViewport(Viewport{8, 12, 16, 20, 0.0f, 1.0f}), D3D_OK);
    draw(quad2D(0, 0, kWidth, kHeight, 0xFFFF0000));
    end();
    EXPECT_EQ(pixel(8, 12), 0xFFFF0000u);
    EXPECT_EQ(pixel(23, 31), 0xFFFF0000u);
    EXPECT_EQ(pixel(7, 12), 0xFF000000u);
    EXPECT_EQ(pixel(8, 11), 0xFF000000u);
    EXPECT_EQ(pixel(24, 31), 0xFF000000u);
    EXPECT_EQ(pixel(23, 32), 0xFF000000u);

    ASSERT_EQ(device().setViewport(Viewport{40, 40, 8, 8, 0.0f, 1.0f}), D3D_OK);
    ASSERT_EQ(device().clear(D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device().readBackBuffer(pixels_), D3D_OK);
    EXPECT_EQ(pixel(40, 40), 0xFF00FF00u);
    EXPECT_EQ(pixel(47, 47), 0xFF00FF00u);
    EXPECT_EQ(pixel(39, 40), 0xFF000000u);
    EXPECT_EQ(pixel(20, 20), 0xFFFF0000u);
}

// A finished part of the frame goes to the rasteriser once; with nothing new drawn there is
// nothing to hand over, and what was handed over stays in the picture.
TEST_F(GLDeviceTest, SubmitsDrawnPartsOnceEach) {
    begin2D();
    const std::uint64_t before = target_.device->flushesIssued();
    target_.device->submitDrawn();
    EXPECT_EQ(target_.device->flushesIssued(), before) << "nothing drawn";
    draw(quad2D(0, 0, 16, 16, 0xFFFF0000));
    target_.device->submitDrawn();
    target_.device->submitDrawn();
    EXPECT_EQ(target_.device->flushesIssued(), before + 1);
    draw(quad2D(16, 0, 16, 16, 0xFF00FF00));
    target_.device->submitDrawn();
    EXPECT_EQ(target_.device->flushesIssued(), before + 2);
    end();
    EXPECT_EQ(pixel(8, 8), 0xFFFF0000u);
    EXPECT_EQ(pixel(24, 8), 0xFF00FF00u);
}

} // namespace
} // namespace platform::gfx::testing
