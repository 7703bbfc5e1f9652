// A window whose drawable has the back buffer's size takes the frame itself, with the same pixels
// the framebuffer object and its blit give; any other drawable size goes through the blit.
#include "GLTestDevice.h"

#include <functional>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace platform::gfx::testing {
namespace {

// Where two pictures first differ, or success.
::testing::AssertionResult samePicture(const std::vector<std::uint32_t>& actual,
                                       const std::vector<std::uint32_t>& expected, std::uint32_t width) {
    // The sizes are compared first because the loop uses one index for both pictures.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            // The index is turned back into column and row: with a width of 64, index 130 is
            // reported as 2, 2. The stream returns to decimal before the position is printed.
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual[i] << " instead of 0x" << expected[i] << std::dec << " at "
                   << i % width << ", " << i / width;
        }
    }
    return ::testing::AssertionSuccess();
}

// The normal points at the camera on the negative z side. Lighting is off in these frames, so the
// vertex colour is what shows.
Vertex3D corner(float x, float y, float z, std::uint32_t colour) {
    return {x, y, z, 0.0f, 0.0f, -1.0f, colour, 0.0f, 0.0f};
}

class GLWindowTargetTest : public GLDeviceTest {
protected:
    // One frame seen from both ends, together with the way it took, so that a comparison can't
    // pass because both runs used the same way.
    struct Shown {
        bool inWindow = false;
        std::vector<std::uint32_t> readBack, presented;
    };

    // Draws a frame into the window or through the framebuffer object; what was read back before
    // Present and what Present put into the window.
    Shown show(bool intoWindow, const std::function<void()>& frame) {
        // Both switches are set before the frame starts, as the way is chosen for a whole frame
        // and the capture has to be on when present runs.
        GLDevice& gl = *target_.device;
        gl.setDrawIntoWindow(intoWindow);
        gl.setCapturePresent(true);
        // clearedViewport leaves a smaller viewport behind, and a clear reaches only the viewport.
        // Without this line the next frame would keep old pixels around its edge.
        EXPECT_EQ(device().setViewport(Viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f}), D3D_OK);
        frame();
        // The way taken and the read-back pixels are stored before present, the captured window
        // pixels after it.
        Shown shown{gl.drawsIntoWindow(), pixels_, {}};
        EXPECT_EQ(device().present(), D3D_OK);
        shown.presented = gl.presentedPixels();
        return shown;
    }

    // Hides the base function of the same name and adds depth testing. The camera stands at z =
    // -10 looking towards +z, so a smaller z is nearer.
    void begin3D() {
        const glm::mat4 view =
            glm::lookAtLH(glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f), glm::vec3(0, 1, 0));
        // The LH_ZO form maps depth to 0..1 as Direct3D expects, and the aspect of 1 fits the
        // square back buffer.
        GLDeviceTest::begin3D(view, glm::perspectiveLH_ZO(0.8f, 1.0f, 1.0f, 100.0f), glm::mat4(1.0f));
        device().setRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        device().setRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    }

    // Quads with edges on pixel centres, a point-sampled texture and additive blending.
    void quads2D() {
        begin2D(0xFF404040);
        // After the half-pixel shift the edges are at x = 10 and 30, exactly on pixel centres. The
        // top-left rule then gives columns 10 to 29, so a way that broke ties differently would
        // shift the edge.
        draw(quad2D(10.5f, 10.5f, 20, 10, 0xFFFF0000));
        const Ref<Texture> texture =
            makeTexture(device(), 2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
        modulate(texture.get());
        // Two texels across 16 pixels make blocks of 8 x 8, which show a flipped or shifted
        // picture by their colours.
        draw(quad2D(5, 30, 16, 16, 0xFFFFFFFF));
        device().setTexture(0, nullptr);
        device().setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device().setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        setBlendMode(device(), 1);
        draw(quad2D(20, 20, 30, 30, 0x80FFFF00));
        end();
    }

    // A near triangle, a farther one drawn after it and partly hidden, and one wound the culled way.
    void depthTested3D() {
        begin3D();
        // Has to follow begin3D, which turns culling off.
        device().setRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        draw({corner(-2.0f, 2.0f, 0.0f, 0xFFFF0000), corner(2.0f, 0.5f, 0.0f, 0xFFFF0000),
              corner(-1.0f, -2.0f, 0.0f, 0xFFFF0000)});
        // At distance 13 its depth is about 0.932, against 0.909 for the first triangle at
        // distance 10, so it loses where the two overlap.
        draw({corner(-3.0f, -1.0f, 3.0f, 0xFF00FF00), corner(0.0f, 3.5f, 3.0f, 0xFF00FF00),
              corner(3.0f, -3.0f, 3.0f, 0xFF00FF00)});
        // This is the nearest of the three and white, so it would be plainly visible if the
        // culling direction were reversed in one of the ways.
        draw({corner(1.0f, 1.0f, -1.0f, 0xFFFFFFFF), corner(2.5f, -2.0f, -1.0f, 0xFFFFFFFF),
              corner(3.5f, 2.0f, -1.0f, 0xFFFFFFFF)});
        end();
    }

    // A clear of a viewport, a triangle transformed into it and a 2D quad clipped by it.
    void clearedViewport() {
        begin3D();
        // Set after begin3D has cleared the whole target to black, so the blue clear fills only
        // columns 8 to 47 and rows 4 to 33.
        ASSERT_EQ(device().setViewport(Viewport{8, 4, 40, 30, 0.0f, 1.0f}), D3D_OK);
        ASSERT_EQ(device().clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0), D3D_OK);
        draw({corner(-3.0f, 3.0f, 0.0f, 0xFFFFFF00), corner(3.0f, 0.0f, 0.0f, 0xFFFFFF00),
              corner(-2.0f, -3.0f, 0.0f, 0xFFFFFF00)});
        // begin3D chose the 3D vertex layout, and the quad has the 2D one. Its depth of 1 also
        // keeps it behind the triangle, so it shows only beside it.
        device().setFVF(kFvf2D);
        draw(quad2D(0, 20, 64, 6, 0xFF00FFFF));
        end();
    }
};

TEST_F(GLWindowTargetTest, WindowOfTheBackBufferSizeShowsTheBlittedPixels) {
    const std::pair<const char*, std::function<void()>> frames[] = {
        {"2D quads", [this] { quads2D(); }},
        {"depth-tested 3D", [this] { depthTested3D(); }},
        {"cleared viewport", [this] { clearedViewport(); }},
    };
    for (const auto& [name, frame] : frames) {
        SCOPED_TRACE(name);
        const Shown blitted = show(false, frame);
        const Shown direct = show(true, frame);
        EXPECT_FALSE(blitted.inWindow);
        EXPECT_TRUE(direct.inWindow);
        EXPECT_TRUE(samePicture(direct.readBack, blitted.readBack, kWidth));
        EXPECT_TRUE(samePicture(direct.presented, blitted.presented, kWidth));
        // The first two comparisons set one way against the other. This one ties the window to the
        // read-back of the same frame, so a present that changed the picture in both ways alike
        // would still fail.
        EXPECT_TRUE(samePicture(direct.presented, direct.readBack, kWidth));
    }
}

TEST(GLWindowTargetSizeTest, OnlyADrawableOfTheBackBufferSizeTakesTheFrame) {
    struct Case {
        std::uint32_t width, height;
        WindowDesc window;
        bool inWindow;
    };
    // One case differs in both dimensions, the other two in only one, so a check of width or
    // height alone would fail here.
    const Case cases[] = {
        {48, 32, WindowDesc{u"same", 48, 32, true, {}}, true},
        {48, 32, WindowDesc{u"larger", 96, 64, true, {}}, false},
        {48, 32, WindowDesc{u"shorter", 48, 24, true, {}}, false},
        {48, 32, WindowDesc{u"narrower", 40, 32, true, {}}, false},
    };
    for (const Case& c : cases) {
        GLTarget target = makeGLTarget(c.width, c.height, c.window);
        ASSERT_TRUE(target.device);
        GLDevice& gl = *target.device;
        gl.setCapturePresent(true);
        // The way is asked for after the clear, which is the first work of the frame.
        ASSERT_EQ(gl.clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0), D3D_OK);
        EXPECT_EQ(gl.drawsIntoWindow(), c.inWindow) << c.window.clientWidth << " x " << c.window.clientHeight;
        ASSERT_EQ(gl.present(), D3D_OK);
        const std::vector<std::uint32_t> shown = gl.presentedPixels();
        // Presented pixels have the window's size, not the back buffer's: 96 x 64 for the larger
        // window.
        ASSERT_EQ(shown.size(), std::size_t{c.window.clientWidth} * c.window.clientHeight);
        // A single colour stays the same under scaling, so one expectation serves the enlarged and
        // the shrunken pictures.
        EXPECT_TRUE(
            samePicture(shown, std::vector<std::uint32_t>(shown.size(), 0xFF00FF00u), c.window.clientWidth));
    }
}

// A drawable that changes size between frames changes the way at the next frame.
TEST(GLWindowTargetSizeTest, ResizedWindowSwitchesAtTheNextFrame) {
    GLTarget target = makeGLTarget(48, 32, WindowDesc{u"resized", 48, 32, true, {}});
    ASSERT_TRUE(target.device);
    GLDevice& gl = *target.device;
    // The last size repeats the first, which checks the way back into the window as well as the
    // way out. The back buffer stays 48 x 32 throughout.
    const std::uint32_t sizes[][2] = {{48, 32}, {96, 64}, {48, 32}};
    for (const auto& size : sizes) {
        target.window->setWindowed(true, size[0], size[1], {});
        // The resize is pumped through before the next clear starts a frame.
        target.window->pumpMessages();
        ASSERT_EQ(gl.clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0), D3D_OK);
        // In this table a width of 48 comes only with a height of 32, so the width alone tells a
        // match.
        EXPECT_EQ(gl.drawsIntoWindow(), size[0] == 48) << size[0];
        ASSERT_EQ(gl.present(), D3D_OK);
    }
}

} // namespace
} // namespace platform::gfx::testing
