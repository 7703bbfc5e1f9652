// The device picks a lean program for the common states and the general one for the rest; each lean
// program must draw exactly the pixels of the general one under the states it stands in for.
#include "GLTestDevice.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <ostream>
#include <string>

namespace platform::gfx::testing {
namespace {

// One combination of states to draw under. The defaults form the plain case that goes under the
// backdrop, and the suite at the end fills the fields by position, so their order here must match
// those lists.
struct ProgramCase {
    const char* name = "";
    bool textured = false;
    // The D3DCMP values start at 1, which leaves 0 free as the off value.
    std::uint32_t alphaFunction = 0; // 0: no alpha test
    bool fog = false;
    bool lit = false;
    int blendMode = 0;
    bool pretransformed = false;
    bool general = false; // only the general program can draw it
};

// GoogleTest finds this by argument-dependent lookup and prints the name, not the raw bytes, when
// a case fails.
void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

class GLProgramChoiceTest : public GLDeviceTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void SetUp() override {
        GLDeviceTest::SetUp();
        std::vector<std::uint32_t> texels(8 * 8);
        for (std::uint32_t y = 0; y < 8; ++y) {
            for (std::uint32_t x = 0; x < 8; ++x) {
                // Texel alpha lies on both sides of the reference 0x60 (96) set in applyCase: at y
                // = 2 it is 78 for x = 2 and 114 for x = 3.
                texels[y * 8 + x] = (x * 36 + y * 3) << 24 | (x * 32) << 16 | (y * 32) << 8 | 0x90;
            }
        }
        texture_ = makeTexture(device(), 8, 8, texels);
    }

    // The case's draw over a backdrop; the pixels, and whether the general program drew it.
    std::vector<std::uint32_t> drawCase(const ProgramCase& c, bool specialised, bool& usedGeneral) {
        target_.device->setSpecialisedPrograms(specialised);
        // Looking along +z from the origin gives the identity, so the z of each 3D vertex below is
        // also its view depth, which the fog range is measured in.
        const glm::mat4 view =
            glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0, 1, 0));
        begin3D(view, glm::perspectiveLH_ZO(0.8f, 1.0f, 1.0f, 100.0f), glm::mat4(1.0f));
        // The backdrop under plain states, whatever the last case left.
        applyCase(ProgramCase{});
        // At depth 20 the view reaches 20 * tan(0.4), about 8.5, to each side, so this triangle
        // runs past the edges and fills the half above the diagonal. The case's draw therefore
        // blends over two different destination colours.
        draw(std::vector<Vertex3D>{{-9, -9, 20, 0, 0, -1, 0xFF3060A0, 0, 0},
                                   {-9, 9, 20, 0, 0, -1, 0xFF3060A0, 0, 0},
                                   {9, 9, 20, 0, 0, -1, 0xFF3060A0, 0, 0}});
        applyCase(c);
        if (c.pretransformed) {
            // The backdrop needed the 3D vertex format, so the switch to pre-transformed vertices
            // has to wait until it is drawn.
            device().setFVF(kFvf2D);
            draw(quad2D(4, 6, 50, 52, 0xC0FFE0A0));
        } else {
            // Slanted from near to far through the fog range, with a colour and alpha per corner.
            draw(std::vector<Vertex3D>{{-3, -3, 4, 0, 0, -1, 0xFFFFFFFF, 0, 1},
                                       {-6, 6, 16, 0.3f, 0, -1, 0x80FF8040, 0, 0},
                                       {6, 6, 16, 0, 0.3f, -1, 0xC040FF80, 1, 0},
                                       {-3, -3, 4, 0, 0, -1, 0xFFFFFFFF, 0, 1},
                                       {6, 6, 16, 0, 0.3f, -1, 0xC040FF80, 1, 0},
                                       {3, -3, 4, 0, 0, -1, 0x20FFFFFF, 1, 1}});
        }
        // The flag tells of the last draw only. Read here it belongs to the case; the backdrop's
        // draw came earlier and may have used another program.
        usedGeneral = target_.device->lastDrawUsedGeneralProgram();
        end();
        return pixels_;
    }

    // Both outcomes of each switch are written, on as well as off, because one device draws the
    // backdrop and then the case, twice over. A state set only when a case wants it would leak
    // into the next draw.
    void applyCase(const ProgramCase& c) {
        if (c.textured) {
            modulate(texture_.get());
        } else {
            // With no texture, colour and alpha both come straight from the diffuse input, which
            // undoes the stage setup a textured draw left behind.
            device().setTexture(0, nullptr);
            device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
            device().setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            device().setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        }
        setBlendMode(device(), c.blendMode);
        device().setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device().setRenderState(D3DRS_ALPHATESTENABLE, c.alphaFunction != 0 ? 1 : 0);
        device().setRenderState(D3DRS_ALPHAFUNC, c.alphaFunction);
        device().setRenderState(D3DRS_ALPHAREF, 0x60);
        device().setRenderState(D3DRS_FOGENABLE, c.fog ? 1 : 0);
        device().setRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        device().setRenderState(D3DRS_FOGCOLOR, 0xFFC0D0E0);
        // Render states are 32-bit integers, so the distances go in as float bit patterns. Linear
        // fog from 5 to 15 leaves the near corners at depth 4 clear, is half strength at depth 10
        // and hides the far corners at depth 16.
        device().setRenderState(D3DRS_FOGSTART, floatBits(5.0f));
        device().setRenderState(D3DRS_FOGEND, floatBits(15.0f));
        device().setRenderState(D3DRS_LIGHTING, c.lit ? 1 : 0);
        device().setRenderState(D3DRS_AMBIENT, 0x00303030);
        Light light;
        light.type = D3DLIGHT_DIRECTIONAL;
        // The light travels towards +z and so meets the normals, which point to -z. Two corners
        // have tilted normals, which makes the lit colour vary over the quad.
        light.direction = {0.3f, -0.5f, 1.0f};
        light.diffuse = {0.9f, 0.8f, 0.7f, 1.0f};
        device().setLight(0, light);
        device().lightEnable(0, c.lit);
        device().setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    }

    Ref<Texture> texture_;
};

// Draws the case twice on one device, first with the lean programs allowed and then with them off,
// and compares the images exactly. Where the case is marked general both images come from the same
// program, and the choice itself is what gets checked.
TEST_P(GLProgramChoiceTest, LeanProgramsDrawTheGeneralProgramsPixels) {
    const ProgramCase& c = GetParam();
    bool leanUsedGeneral = false, generalUsedGeneral = false;
    const std::vector<std::uint32_t> lean = drawCase(c, true, leanUsedGeneral);
    const std::vector<std::uint32_t> general = drawCase(c, false, generalUsedGeneral);
    EXPECT_EQ(leanUsedGeneral, c.general) << "the program chosen";
    EXPECT_TRUE(generalUsedGeneral);
    ASSERT_EQ(lean.size(), general.size());
    int differing = 0, covered = 0;
    for (std::size_t i = 0; i < lean.size(); ++i) {
        differing += lean[i] != general[i] ? 1 : 0;
        // Counts pixels that are neither black nor the backdrop colour. Without this, two images
        // in which the case drew nothing would match and pass.
        covered += general[i] != 0xFF000000u && general[i] != 0xFF3060A0u ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(covered, 200) << "the draw shows";
}

// Alpha tests with D3DCMP_GREATEREQUAL expect a lean program, while D3DCMP_LESS and
// D3DCMP_NOTEQUAL expect the general one. The names become part of the test names, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    States, GLProgramChoiceTest,
    ::testing::Values(
        ProgramCase{"Colour", false, 0, false, false, 0, false, false},
        ProgramCase{"ColourFog", false, 0, true, false, 0, false, false},
        ProgramCase{"ColourAlphaTestFogLit", false, D3DCMP_GREATEREQUAL, true, true, 0, false, false},
        ProgramCase{"Textured", true, 0, false, false, 0, false, false},
        ProgramCase{"TexturedFogLit", true, 0, true, true, 0, false, false},
        ProgramCase{"TexturedAlphaTest", true, D3DCMP_GREATEREQUAL, false, false, 0, false, false},
        ProgramCase{"TexturedAlphaTestFog", true, D3DCMP_GREATEREQUAL, true, false, 0, false, false},
        ProgramCase{"TexturedAdditive", true, 0, false, false, 1, false, false},
        ProgramCase{"ColourAdditiveFog", false, 0, true, false, 1, false, false},
        ProgramCase{"TexturedMultiply", true, 0, false, false, 3, false, false},
        ProgramCase{"TexturedPremultipliedFog", true, 0, true, false, 2, false, false},
        ProgramCase{"TexturedAlphaTestLessStaysGeneral", true, D3DCMP_LESS, true, false, 0, false, true},
        ProgramCase{"Pretransformed", true, 0, false, false, 0, true, false},
        ProgramCase{"PretransformedAlphaTest", true, D3DCMP_GREATEREQUAL, false, false, 0, true, false},
        ProgramCase{"PretransformedAlphaTestNotEqualStaysGeneral", true, D3DCMP_NOTEQUAL, false, false, 0,
                    true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::gfx::testing
