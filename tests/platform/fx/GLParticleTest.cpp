// A queued effect on the OpenGL backend: it lights the pixels of its area and nothing else.
#include "FxTestSupport.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace fx_test {
namespace {

using namespace platform::gfx;

// Indices are copied without swapping. The first glm index is a column, so each column becomes a
// row, which turns glm's column-vector matrix into the row-vector form: a translation in
// matrix[3][0..2] lands in the last row, m[3][0..2].
Matrix44 toMatrix44(const glm::mat4& matrix) {
    Matrix44 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            result.m[r][c] = matrix[r][c];
        }
    }
    return result;
}

// Equal to the width of the view below, which makes one world unit cover one pixel.
constexpr std::uint32_t kSize = 64;

TEST(GLParticle, AQueuedSpriteLightsItsAreaOnly) {
    Ref<Direct3D> direct3D(direct3DCreate());
    ASSERT_TRUE(direct3D) << "no SDL video";
    Window* window = nullptr;
    ASSERT_EQ(direct3D->createWindow(WindowDesc{u"fx", kSize, kSize, true, {}}, &window), D3D_OK);
    Ref<Window> windowRef(window);
    PresentParameters parameters;
    parameters.backBufferWidth = kSize;
    parameters.backBufferHeight = kSize;
    parameters.backBufferFormat = D3DFMT_X8R8G8B8;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = D3DFMT_D16;
    parameters.presentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    Device* created = nullptr;
    ASSERT_EQ(direct3D->createDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                     parameters, &created),
              D3D_OK);
    // Locals are destroyed in reverse order, so the effect, manager and renderer declared below
    // are gone before the device is let go.
    Ref<Device> device(created);

    // A 15 x 15 additive white sprite in the middle of a 64-unit wide view, one unit per pixel: its
    // edges fall between pixel centres, on 24.5 and 39.5.
    RendererPtr renderer(Renderer::create(*device, 100));
    ASSERT_NE(renderer, nullptr);
    ManagerPtr manager = makeManager(
        {{u"white.efk", "vxfx 1\nemitter sprite\n blend 1\n burst 1\n life 9 9\n size 15 15\nend\n"}});
    manager->setSpriteRenderer(renderer->createSpriteRenderer());
    // The eye stands 100 units in front of the sprite's plane, well inside the depth range of 1 to
    // 1000.
    renderer->setCameraMatrix(
        toMatrix44(glm::lookAtLH(glm::vec3(0, 0, -100), glm::vec3(0), glm::vec3(0, 1, 0))));
    renderer->setProjectionMatrix(toMatrix44(glm::orthoLH_ZO(-32.0f, 32.0f, -32.0f, 32.0f, 1.0f, 1000.0f)));
    EffectPtr effect = loadEffect(*manager, u"white.efk");
    const Handle handle = manager->play(effect.get(), 0, 0, 0);
    manager->setAutoDrawing(handle, false);
    // The burst comes with the first update and not with play, so one step is needed before there
    // is anything to draw. A life of 9 outlasts it, and equal start and end sizes keep the sprite
    // at 15.
    step(*manager, handle);

    // The dark red background tells untouched pixels from ones painted black.
    ASSERT_EQ(device->clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF200000u, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->beginScene(), D3D_OK);
    renderer->beginRendering();
    manager->drawHandle(handle);
    manager->draw();
    renderer->endRendering();
    ASSERT_EQ(device->endScene(), D3D_OK);
    std::vector<std::uint32_t> pixels;
    ASSERT_EQ(device->readBackBuffer(pixels), D3D_OK);
    // Rows follow one another, so pixel (25, 25) is entry 25 * 64 + 25 = 1625. The mask drops the
    // top byte, which carries no colour.
    const auto at = [&](std::uint32_t x, std::uint32_t y) { return pixels.at(y * kSize + x) & 0xFFFFFFu; };
    for (std::uint32_t y = 0; y < kSize; ++y) {
        for (std::uint32_t x = 0; x < kSize; ++x) {
            // Pixel centres lie on whole coordinates here, so 25 to 39, fifteen pixels, fall
            // between the edges, while 24 and 40 stay outside. Added white saturates each channel,
            // which gives FFFFFF over the red.
            const bool inside = x >= 25 && x <= 39 && y >= 25 && y <= 39;
            ASSERT_EQ(at(x, y), inside ? 0xFFFFFFu : 0x200000u) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace fx_test
