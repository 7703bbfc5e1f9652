/*
 * Opens a GL device on an SDL window and gives pixel tests small steps for drawing on it and
 * reading the result. A test runs SetUp, then begin2D or begin3D, then any stage changes and draw
 * calls, then end, which fills the pixel array that pixel() indexes. The device keeps its state
 * between these steps, so the begin functions must come first: they put stage 0 back to plain
 * vertex colour. A failed ASSERT inside a helper returns from that helper alone, and the calling
 * test carries on.
 */
#include "GLTestDevice.h"

#include "platform/sys/Options.h"

#include <cstdlib>
#include <cstring>

namespace platform::gfx::testing {

// Without SDL video the returned target has a null device and the failure is recorded as
// non-fatal, so a caller must check the device before using it, as SetUp does.
GLTarget makeGLTarget(std::uint32_t width, std::uint32_t height, const WindowDesc& desc) {
    GLTarget target;
    target.direct3D = Ref<Direct3D>(createGLDirect3D());
    if (!target.direct3D) {
        ADD_FAILURE() << "no SDL video";
        return target;
    }
    Window* window = nullptr;
    EXPECT_EQ(target.direct3D->createWindow(desc, &window), D3D_OK);
    target.window = Ref<Window>(window);
    PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = height;
    parameters.backBufferFormat = D3DFMT_X8R8G8B8;
    parameters.windowed = desc.windowed;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = D3DFMT_D16;
    parameters.presentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    Device* device = nullptr;
    EXPECT_EQ(target.direct3D->createDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                            parameters, &device),
              D3D_OK);
    // The cast is unchecked and relies on createGLDirect3D handing out GL devices. A device that
    // was not created stays null through the cast.
    target.device = Ref<GLDevice>(static_cast<GLDevice*>(device));
    return target;
}

GLTarget makeGLTarget(std::uint32_t width, std::uint32_t height) {
    return makeGLTarget(width, height, WindowDesc{u"gfx test", width, height, true, {}});
}

// Expects width * height texels as 0xAARRGGBB, row by row from the top.
Ref<Texture> makeTexture(Device& device, std::uint32_t width, std::uint32_t height,
                         const std::vector<std::uint32_t>& texels) {
    Texture* staging = nullptr;
    Texture* texture = nullptr;
    EXPECT_EQ(device.createTexture(width, height, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                   &staging),
              D3D_OK);
    // Takes over the staging texture at once, so it is released on return while the filled texture
    // goes to the caller.
    Ref<Texture> stagingRef(staging);
    EXPECT_EQ(device.createTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture), D3D_OK);
    LockedRect locked;
    EXPECT_EQ(staging->lockRect(0, locked, D3DLOCK_DISCARD), D3D_OK);
    // The texels are copied as one block, which is right only when rows have no padding: a texture
    // 2 wide must report a pitch of 8.
    EXPECT_EQ(locked.pitch, static_cast<std::int32_t>(width * 4));
    std::memcpy(locked.bits, texels.data(), texels.size() * 4);
    // The lock has to end before updateTexture, which refuses a source that is still locked.
    EXPECT_EQ(staging->unlockRect(0), D3D_OK);
    EXPECT_EQ(device.updateTexture(staging, texture), D3D_OK);
    return Ref<Texture>(texture);
}

std::vector<Vertex2D> quad2D(float x, float y, float width, float height, std::uint32_t colour, float u0,
                             float v0, float u1, float v1) {
    // Direct3D 9 puts pixel centres at whole coordinates, so the edges move by half a pixel. With
    // x = 0 and width = 4 they lie at -0.5 and 3.5 and enclose the centres 0 to 3, and pixel k
    // samples u = (k + 0.5) / 4.
    const float left = x - 0.5f, top = y - 0.5f, right = x + width - 0.5f, bottom = y + height - 0.5f;
    // Depth 1 is the far plane: it passes a less-or-equal test against a freshly cleared buffer
    // and loses to anything nearer.
    return {{left, top, 1.0f, 1.0f, colour, u0, v0},
            {right, top, 1.0f, 1.0f, colour, u1, v0},
            {left, bottom, 1.0f, 1.0f, colour, u0, v1},
            {right, bottom, 1.0f, 1.0f, colour, u1, v1}};
}

// The mode indexes the table directly and must be 0 to 3: alpha blending, adding, premultiplied
// alpha, and multiplying the target by the source colour. The factors have an effect only while
// D3DRS_ALPHABLENDENABLE is on, which begin2D sees to.
void setBlendMode(Device& device, int mode) {
    static constexpr std::uint32_t factors[4][2] = {{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                                    {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                                    {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
                                                    {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR}};
    device.setRenderState(D3DRS_SRCBLEND, factors[mode][0]);
    device.setRenderState(D3DRS_DESTBLEND, factors[mode][1]);
}

::testing::AssertionResult nearColour(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Signed channels keep the difference from wrapping below zero. With tolerance 2, an
        // expected 0x60 accepts 0x5E to 0x62.
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

void GLDeviceTest::SetUp() {
    target_ = makeGLTarget(kWidth, kHeight);
    ASSERT_TRUE(target_.device);
}

void GLDeviceTest::begin2D(std::uint32_t background) {
    ASSERT_EQ(device().clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device().beginScene(), D3D_OK);
    device().setFVF(kFvf2D);
    device().setRenderState(D3DRS_LIGHTING, 0);
    device().setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device().setRenderState(D3DRS_ALPHABLENDENABLE, 1);
    setBlendMode(device(), 0);
    device().setTexture(0, nullptr);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device().setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// Blending and the bound texture stay as they were. Stage 0 selects the diffuse colour, so a
// texture left bound does not show.
void GLDeviceTest::begin3D(const glm::mat4& view, const glm::mat4& projection, const glm::mat4& world) {
    ASSERT_EQ(device().clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device().beginScene(), D3D_OK);
    device().setFVF(kFvf3D);
    device().setRenderState(D3DRS_LIGHTING, 0);
    device().setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device().setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device().setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device().setTransform(D3DTS_WORLD, world);
    device().setTransform(D3DTS_VIEW, view);
    device().setTransform(D3DTS_PROJECTION, projection);
}

// Call it after begin2D or begin3D, which would otherwise set the stage back. White vertices
// (0xFFFFFFFF) leave the texel's colour and alpha unchanged.
void GLDeviceTest::modulate(Texture* texture) {
    device().setTexture(0, texture);
    device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device().setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device().setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device().setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device().setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device().setTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

void GLDeviceTest::draw(const std::vector<Vertex2D>& vertices) {
    // A strip of n vertices holds n - 2 triangles, so a quad's 4 give 2. Fewer than 3 vertices
    // would make the count zero or wrap it.
    const auto triangles = static_cast<std::uint32_t>(vertices.size() - 2);
    ASSERT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLESTRIP, triangles, vertices.data(), sizeof(Vertex2D)),
              D3D_OK);
}

void GLDeviceTest::draw(const std::vector<Vertex3D>& vertices, PrimitiveType type) {
    // Types other than the list are counted like a strip: 9 vertices are 3 triangles as a list and
    // 7 as a strip.
    const auto count =
        static_cast<std::uint32_t>(type == D3DPT_TRIANGLELIST ? vertices.size() / 3 : vertices.size() - 2);
    ASSERT_EQ(device().drawPrimitiveUP(type, count, vertices.data(), sizeof(Vertex3D)), D3D_OK);
}

void GLDeviceTest::end() {
    ASSERT_EQ(device().endScene(), D3D_OK);
    ASSERT_EQ(device().readBackBuffer(pixels_), D3D_OK);
    // pixel() relies on this size of 64 * 64 = 4096 values.
    ASSERT_EQ(pixels_.size(), std::size_t{kWidth} * kHeight);
}

// Rows follow one another from the top, so pixel (9, 1) is element 73. An x of 64 or more lands in
// a later row instead of throwing.
std::uint32_t GLDeviceTest::pixel(std::uint32_t x, std::uint32_t y) const {
    return pixels_.at(y * kWidth + x);
}

} // namespace platform::gfx::testing
