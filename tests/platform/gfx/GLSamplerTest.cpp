// Address modes and filters of sampler 0: a 2 x 1 texture (red, blue) over a 12-pixel quad with u
// from -1 to 2, so every pixel centre samples a known texel or the border.
#include "GLTestDevice.h"

#include <string>

namespace platform::gfx::testing {
namespace {

constexpr std::uint32_t R = 0xFFFF0000u, B = 0xFF0000FFu, G = 0xFF00FF00u;

struct AddressCase {
    const char* name;
    std::uint32_t mode;
    std::array<std::uint32_t, 12> expected;
};

class GLAddressTest : public GLDeviceTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(GLAddressTest, SamplesOutsideTheTextureByAddressMode) {
    const AddressCase& c = GetParam();
    Ref<Texture> texture = makeTexture(device(), 2, 1, {R, B});
    begin2D(G);
    modulate(texture.get());
    device().setSamplerState(0, D3DSAMP_ADDRESSU, c.mode);
    device().setSamplerState(0, D3DSAMP_ADDRESSV, c.mode);
    draw(quad2D(0, 0, 12, 1, 0xFFFFFFFF, -1.0f, 0.0f, 2.0f, 1.0f));
    end();
    for (std::uint32_t x = 0; x < 12; ++x) {
        EXPECT_EQ(pixel(x, 0), c.expected[x]) << "pixel " << x;
    }
}

// BORDER samples transparent black, so blending shows the background.
INSTANTIATE_TEST_SUITE_P(
    Modes, GLAddressTest,
    ::testing::Values(AddressCase{"Wrap", D3DTADDRESS_WRAP, {R, R, B, B, R, R, B, B, R, R, B, B}},
                      AddressCase{"Clamp", D3DTADDRESS_CLAMP, {R, R, R, R, R, R, B, B, B, B, B, B}},
                      AddressCase{"Mirror", D3DTADDRESS_MIRROR, {B, B, R, R, R, R, B, B, B, B, R, R}},
                      AddressCase{"Border", D3DTADDRESS_BORDER, {G, G, G, G, R, R, B, B, G, G, G, G}}),
    [](const auto& info) { return std::string(info.param.name); });

// Point filtering keeps texels whole when magnified; linear filtering blends neighbours.
TEST_F(GLDeviceTest, PointAndLinearFiltering) {
    for (const std::uint32_t filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        Ref<Texture> texture = makeTexture(device(), 2, 1, {R, B});
        begin2D();
        device().setTexture(0, texture.get());
        device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device().setSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device().setSamplerState(0, D3DSAMP_MAGFILTER, filter);
        device().setSamplerState(0, D3DSAMP_MINFILTER, filter);
        draw(quad2D(0, 0, 8, 1, 0xFFFFFFFF));
        end();
        // Pixel 3 samples u = 3.5 / 8: texel coordinate 0.375 between the two texel centres.
        const std::uint32_t expected = filter == D3DTEXF_POINT ? R : 0xFF9F0060u;
        EXPECT_TRUE(nearColour(pixel(3, 0), expected, 2)) << "filter " << filter;
        EXPECT_EQ(pixel(0, 0), R);
        EXPECT_EQ(pixel(7, 0), B);
    }
}

} // namespace
} // namespace platform::gfx::testing
