// Pixel checks of the transformed path against Direct3D's formulas: the camera is built the way the
// engine's 3D batch builds it (left-handed look-at and perspective), expected positions and colours
// are computed here from the Direct3D rules.
#include "GLTestDevice.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>

namespace platform::gfx::testing {
namespace {

// Draws small 3D scenes through the GL device and compares single pixels with values worked out
// here on the CPU. The camera and toScreen functions predict where geometry lands,
// expectedLighting predicts lit colours, and the fog cases carry their factors as literals. Each
// test begins a frame, sets its states, draws and ends the frame before reading pixels. Most tests
// take their cases from a table, so a new case usually needs only a new row.
constexpr float kFov = 3.14159265f / 4.0f;

struct Camera {
    glm::mat4 view;
    glm::mat4 projection;
};

// The 3D batch's camera: aspect factor a = viewport height / width, passed to GLM as 1 / a.
Camera camera(glm::vec3 eye, glm::vec3 target, const Viewport& viewport) {
    // For the 40 by 50 viewport a is 1.25, and GLM receives 0.8, its width over height. The field
    // of view is vertical, and the ZO variant maps depth to 0 to 1 as Direct3D does.
    const float a = static_cast<float>(viewport.height) / static_cast<float>(viewport.width);
    return {glm::lookAtLH(eye, target, glm::vec3(0.0f, 1.0f, 0.0f)),
            glm::perspectiveLH_ZO(kFov, 1.0f / a, 1.0f, 100.0f)};
}

// Direct3D's projection and viewport transform of a world point to screen pixels.
glm::vec2 toScreen(const Camera& cam, const glm::mat4& world, glm::vec3 point, const Viewport& viewport) {
    const glm::vec4 clip = cam.projection * cam.view * world * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The y axis is flipped because screen y grows downwards. For the viewport at (6, 10) of size
    // 40 by 50, the centre of clip space lands at (26, 35).
    return {viewport.x + (ndc.x + 1.0f) * 0.5f * viewport.width,
            viewport.y + (1.0f - ndc.y) * 0.5f * viewport.height};
}

class GL3DTest : public GLDeviceTest {
protected:
    void begin3D(const Camera& cam, const glm::mat4& world = glm::mat4(1.0f)) {
        GLDeviceTest::begin3D(cam.view, cam.projection, world);
    }
    static std::vector<Vertex3D> rectangle(float x0, float y0, float x1, float y1, float z,
                                           std::uint32_t colour) {
        // The corners run bottom left, top left, top right, bottom right, which makes both
        // triangles clockwise for a viewer at smaller z, provided x0 < x1 and y0 < y1. The normal
        // points towards that viewer, which the lighting test relies on.
        const Vertex3D a{x0, y0, z, 0, 0, -1, colour, 0, 0}, b{x0, y1, z, 0, 0, -1, colour, 0, 0};
        const Vertex3D c{x1, y1, z, 0, 0, -1, colour, 0, 0}, d{x1, y0, z, 0, 0, -1, colour, 0, 0};
        return {a, b, c, a, c, d};
    }
};

// Pixel i is covered when its centre (i, j) lies inside: the first covered pixel is ceil(edge).
class GLPlacementTest : public GL3DTest, public ::testing::WithParamInterface<Viewport> {};

TEST_P(GLPlacementTest, RasterisesOnDirect3DPixelCentres) {
    const Viewport viewport = GetParam();
    const Camera cam = camera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, viewport);
    // The offset and the uneven corner values keep the projected edges off whole and half pixels,
    // which the check below enforces.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(0.35f, -0.2f, 0.0f));
    const glm::vec3 low{-1.3f, -0.75f, 0.0f}, high{0.85f, 1.0f, 0.0f};
    const glm::vec2 topLeft = toScreen(cam, world, {low.x, high.y, 0.0f}, viewport);
    const glm::vec2 bottomRight = toScreen(cam, world, {high.x, low.y, 0.0f}, viewport);
    for (float edge : {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}) {
        const float fraction = edge - std::floor(edge);
        // Close to a whole or half pixel, a tiny rounding difference could change which pixel is
        // covered first. An edge at 20.3 is clear: the first covered pixel is 21 with centres on
        // whole coordinates, but 20 with centres at the halves.
        ASSERT_TRUE(fraction > 0.05f && fraction < 0.95f && std::abs(fraction - 0.5f) > 0.05f)
            << "edge " << edge << " does not tell the pixel-centre conventions apart";
    }
    const auto first = [](float edge) { return static_cast<std::uint32_t>(std::ceil(edge)); };
    const std::uint32_t left = first(topLeft.x), top = first(topLeft.y);
    // The last covered pixel is the one before the first whose centre reaches the far edge: an
    // edge at 40.3 gives 41 - 1 = 40.
    const std::uint32_t right = first(bottomRight.x) - 1, bottom = first(bottomRight.y) - 1;

    begin3D(cam, world);
    ASSERT_EQ(device().setViewport(viewport), D3D_OK);
    draw(rectangle(low.x, low.y, high.x, high.y, 0.0f, 0xFFFFFFFF));
    end();
    // Each edge is probed at the middle of the other axis, so a misplaced neighbouring edge cannot
    // affect the result.
    const std::uint32_t midX = (left + right) / 2, midY = (top + bottom) / 2;
    EXPECT_EQ(pixel(left, midY), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(left - 1, midY), 0xFF000000u);
    EXPECT_EQ(pixel(right, midY), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(right + 1, midY), 0xFF000000u);
    EXPECT_EQ(pixel(midX, top), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(midX, top - 1), 0xFF000000u);
    EXPECT_EQ(pixel(midX, bottom), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(midX, bottom + 1), 0xFF000000u);
}

// The second viewport is neither square nor at the origin, so mistakes in the offset, the vertical
// direction or the aspect ratio show up there.
INSTANTIATE_TEST_SUITE_P(Viewports, GLPlacementTest,
                         ::testing::Values(Viewport{0, 0, 64, 64, 0.0f, 1.0f},
                                           Viewport{6, 10, 40, 50, 0.0f, 1.0f}));

struct CullCase {
    const char* name;
    std::uint32_t cullMode;
    bool clockwise; // as seen on screen
    bool drawn;
    bool pretransformed = false; // the same screen positions as 2D vertices
};

class GLCullTest : public GL3DTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(GLCullTest, CullsByWindingOnScreen) {
    const CullCase& c = GetParam();
    const Viewport full{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    const Camera cam = camera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, full);
    // Seen from -z with y up and x to the right: bottom-left, top, bottom-right is clockwise.
    const Vertex3D a{-2, -2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0};
    const Vertex3D b{0, 2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0};
    const Vertex3D d{2, -2, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0};
    const glm::vec2 sa = toScreen(cam, glm::mat4(1.0f), {a.x, a.y, a.z}, full);
    const glm::vec2 sb = toScreen(cam, glm::mat4(1.0f), {b.x, b.y, b.z}, full);
    // Points a and d share a screen height, so the first product in the check below is 0. Point b
    // lies higher, which makes its y difference negative and the whole expression positive.
    const glm::vec2 sd = toScreen(cam, glm::mat4(1.0f), {d.x, d.y, d.z}, full);
    // With y growing downwards a positive cross product turns clockwise.
    ASSERT_GT((sb.x - sa.x) * (sd.y - sa.y) - (sb.y - sa.y) * (sd.x - sa.x), 0.0f);
    if (c.pretransformed) {
        // Reusing the projected positions makes the 2D triangle cover the same pixels as the 3D
        // one, so both paths can be held to one expectation.
        const auto at = [](glm::vec2 s) { return Vertex2D{s.x, s.y, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f}; };
        begin2D();
        device().setRenderState(D3DRS_CULLMODE, c.cullMode);
        draw(c.clockwise ? std::vector<Vertex2D>{at(sa), at(sb), at(sd)}
                         : std::vector<Vertex2D>{at(sa), at(sd), at(sb)});
    } else {
        begin3D(cam);
        device().setRenderState(D3DRS_CULLMODE, c.cullMode);
        // Swapping the last two vertices reverses the winding without moving the triangle.
        draw(c.clockwise ? std::vector<Vertex3D>{a, b, d} : std::vector<Vertex3D>{a, d, b});
    }
    end();
    // This pixel lies inside the triangle for either winding, so only culling decides whether it
    // is white.
    EXPECT_EQ(pixel(32, 33), c.drawn ? 0xFFFFFFFFu : 0xFF000000u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GLCullTest,
    ::testing::Values(CullCase{"NoneClockwise", D3DCULL_NONE, true, true},
                      CullCase{"NoneCounterClockwise", D3DCULL_NONE, false, true},
                      CullCase{"CcwKeepsClockwise", D3DCULL_CCW, true, true},
                      CullCase{"CcwCullsCounterClockwise", D3DCULL_CCW, false, false},
                      CullCase{"CwCullsClockwise", D3DCULL_CW, true, false},
                      CullCase{"CwKeepsCounterClockwise", D3DCULL_CW, false, true},
                      CullCase{"PretransformedCcwKeepsClockwise", D3DCULL_CCW, true, true, true},
                      CullCase{"PretransformedCcwCullsCounterClockwise", D3DCULL_CCW, false, false, true},
                      CullCase{"PretransformedCwCullsClockwise", D3DCULL_CW, true, false, true},
                      CullCase{"PretransformedCwKeepsCounterClockwise", D3DCULL_CW, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LightCase {
    const char* name;
    std::uint32_t diffuseSource;
    std::uint32_t vertexColour;
    Material material;
    std::uint32_t ambient; // render state
    std::vector<Light> lights;
};

// Splits a packed ARGB colour into r, g, b, a order with each channel scaled to 0 to 1; 0x80
// becomes about 0.502.
glm::vec4 unpack(std::uint32_t argb) {
    return glm::vec4((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24) / 255.0f;
}

glm::vec4 value(const ColorValue& c) {
    return {c.r, c.g, c.b, c.a};
}

Light directional(glm::vec3 direction, ColorValue diffuse, ColorValue ambient = {0, 0, 0, 1}) {
    Light light;
    light.type = D3DLIGHT_DIRECTIONAL;
    // The direction is passed on without normalising it, which lets a case check that the device
    // normalises it.
    light.direction = {direction.x, direction.y, direction.z};
    light.diffuse = diffuse;
    light.specular = {0, 0, 0, 1};
    light.ambient = ambient;
    return light;
}

// Direct3D's vertex lighting for a normal facing the camera, (0, 0, -1).
std::uint32_t expectedLighting(const LightCase& c) {
    const glm::vec3 normal{0.0f, 0.0f, -1.0f};
    // Only the diffuse colour depends on the source setting; ambient and emissive come from the
    // material either way. For the vertex colour case, 0x8040C0 under a light of (1, 0.5, 0.25)
    // gives 0x802030.
    const glm::vec4 md =
        c.diffuseSource == D3DMCS_COLOR1 ? unpack(c.vertexColour) : value(c.material.diffuse);
    glm::vec3 ambient = glm::vec3(unpack(c.ambient));
    glm::vec3 diffuse{0.0f};
    for (const Light& light : c.lights) {
        const glm::vec3 toLight =
            -glm::normalize(glm::vec3(light.direction.x, light.direction.y, light.direction.z));
        // A light's ambient part counts whatever its direction, so a light behind the surface
        // still brightens it although its diffuse part is clamped to 0.
        ambient += glm::vec3(value(light.ambient));
        diffuse += glm::vec3(value(light.diffuse)) * std::max(glm::dot(normal, toLight), 0.0f);
    }
    // Clamping comes after all lights are summed. In the two-light case red reaches 0.753 * 1.5 =
    // 1.13 and is cut to 1, while green and blue come to 0.376, giving 0xFF6060.
    const glm::vec3 colour =
        glm::clamp(glm::vec3(value(c.material.emissive)) + glm::vec3(value(c.material.ambient)) * ambient +
                       glm::vec3(md) * diffuse,
                   0.0f, 1.0f);
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    return 0xFF000000u | byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}

class GLLightingTest : public GL3DTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(GLLightingTest, LightsVerticesAsDirect3D) {
    const LightCase& c = GetParam();
    const Viewport full{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    begin3D(camera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, full));
    device().setRenderState(D3DRS_LIGHTING, 1);
    device().setRenderState(D3DRS_AMBIENT, c.ambient);
    device().setRenderState(D3DRS_DIFFUSEMATERIALSOURCE, c.diffuseSource);
    device().setMaterial(c.material);
    for (std::uint32_t i = 0; i < c.lights.size(); ++i) {
        // Light indices start at 7, so the device must honour the index given and not assume that
        // lights are numbered from 0.
        ASSERT_EQ(device().setLight(i + 7, c.lights[i]), D3D_OK);
        ASSERT_EQ(device().lightEnable(i + 7, true), D3D_OK);
    }
    draw(rectangle(-2, -2, 2, 2, 0, c.vertexColour));
    end();
    EXPECT_TRUE(nearColour(pixel(32, 32), expectedLighting(c))) << std::hex << expectedLighting(c);
}

// The diffuse colour differs from the vertex colours used with it, so reading the wrong source
// changes the result. Under white light the material gives 0x4080FF.
const Material kGreyMaterial{{0.25f, 0.5f, 1.0f, 1.0f}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f};
// Each channel tests something different: red takes the full ambient light, green half of it, and
// blue only the emissive 0.25. An ambient of 0x808080 without lights gives 0x804040.
const Material kAmbientMaterial{
    {1, 1, 1, 1}, {1.0f, 0.5f, 0.0f, 1.0f}, {0, 0, 0, 0}, {0.0f, 0.0f, 0.25f, 0.0f}, 0.0f};

// In the half-angle case the direction has length 2, and the normalised cosine is 0.5, so the
// expected result is mid grey. Without normalising, the cosine would be 1 and the quad white.
INSTANTIATE_TEST_SUITE_P(
    Sources, GLLightingTest,
    ::testing::Values(
        LightCase{"VertexColourAsDiffuse",
                  D3DMCS_COLOR1,
                  0xFF8040C0,
                  kGreyMaterial,
                  0,
                  {directional({0, 0, 1}, {1.0f, 0.5f, 0.25f, 1.0f})}},
        LightCase{"MaterialDiffuse",
                  D3DMCS_MATERIAL,
                  0xFF8040C0,
                  kGreyMaterial,
                  0,
                  {directional({0, 0, 1}, {1.0f, 1.0f, 1.0f, 1.0f})}},
        LightCase{"HalfAngleUnnormalisedDirection",
                  D3DMCS_COLOR1,
                  0xFFFFFFFF,
                  kGreyMaterial,
                  0,
                  {directional({0.0f, -1.7320508f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f})}},
        LightCase{"AmbientAndEmissiveWithLightBehind",
                  D3DMCS_COLOR1,
                  0xFFFFFFFF,
                  kAmbientMaterial,
                  0x00404040,
                  {directional({0, 0, -1}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.25f, 1.0f})}},
        LightCase{"TwoLightsSaturate",
                  D3DMCS_COLOR1,
                  0xFFC0C0C0,
                  kGreyMaterial,
                  0,
                  {directional({0, 0, 1}, {1.0f, 0.25f, 0.5f, 1.0f}),
                   directional({0, 0, 1}, {0.5f, 0.25f, 0.0f, 1.0f})}},
        LightCase{"NoLightsAmbientOnly", D3DMCS_COLOR1, 0xFFFFFFFF, kAmbientMaterial, 0x00808080, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FogCase {
    const char* name;
    bool enabled;
    float depth; // view-space z of the quad
    float factor;
};

class GLFogTest : public GL3DTest, public ::testing::WithParamInterface<FogCase> {};

// Linear vertex fog: f = (end - z) / (end - start) clamped, colour = f * c + (1 - f) * fog colour.
TEST_P(GLFogTest, BlendsTowardsFogColourByViewDepth) {
    const FogCase& c = GetParam();
    const Viewport full{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    // With the eye at the origin looking along +z, a quad's world z is its view depth, so the
    // case's depth goes straight into the fog formula.
    begin3D(camera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, full));
    device().setRenderState(D3DRS_FOGENABLE, c.enabled ? 1 : 0);
    device().setRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    device().setRenderState(D3DRS_FOGCOLOR, 0xFF0000FF);
    // Render states are 32-bit integers, so the fog distances are passed as the bit pattern of the
    // float, not as a converted number.
    device().setRenderState(D3DRS_FOGSTART, floatBits(5.0f));
    device().setRenderState(D3DRS_FOGEND, floatBits(15.0f));
    // The quad grows with its depth. At distance d the view reaches about 0.41 d above and below
    // the centre, so a half size of d fills the middle of the picture at each tested depth.
    draw(rectangle(-c.depth, -c.depth, c.depth, c.depth, c.depth, 0xFFFFFF00));
    end();
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    // Yellow fading into blue fog leaves the factor in red and green and its complement in blue.
    // At depth 12.5 the factor is 0.25, giving about 0x4040BF.
    const std::uint32_t expected =
        0xFF000000u | byte(c.factor) << 16 | byte(c.factor) << 8 | byte(1.0f - c.factor);
    EXPECT_TRUE(nearColour(pixel(32, 32), expected)) << std::hex << expected;
}

// Depths 3 and 20 would give 1.2 and -0.5 before clamping. The disabled case repeats depth 20 and
// expects the plain colour, so the fog must come from the enable state.
INSTANTIATE_TEST_SUITE_P(
    Depths, GLFogTest,
    ::testing::Values(FogCase{"BeforeStart", true, 3.0f, 1.0f}, FogCase{"AtStart", true, 5.0f, 1.0f},
                      FogCase{"Midway", true, 10.0f, 0.5f}, FogCase{"ThreeQuarters", true, 12.5f, 0.25f},
                      FogCase{"AtEnd", true, 15.0f, 0.0f}, FogCase{"BeyondEnd", true, 20.0f, 0.0f},
                      FogCase{"Disabled", false, 20.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Nearer 3D content hides farther content drawn after it; the depth test is LESSEQUAL by default.
TEST_F(GL3DTest, DepthTestKeepsNearerSurface) {
    const Viewport full{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    begin3D(camera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, full));
    draw(rectangle(-2, -2, 2, 2, 10.0f, 0xFFFF0000));
    // The farther quad is drawn second, so without a depth test it would overwrite the nearer one.
    // It fills the whole view, while the nearer quad leaves the borders free; the corner pixel
    // therefore proves that the second draw took place.
    draw(rectangle(-20, -20, 20, 20, 20.0f, 0xFF00FF00));
    end();
    EXPECT_EQ(pixel(32, 32), 0xFFFF0000u);
    EXPECT_EQ(pixel(1, 1), 0xFF00FF00u);
}

} // namespace
} // namespace platform::gfx::testing
