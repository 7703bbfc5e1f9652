// Present: the back buffer stretched over a windowed client area, or fitted with its aspect kept
// and black bars in full screen.
#include "GLTestDevice.h"

#include "ScopedForeground.h"
#include "platform/gfx/gl/PresentRect.h"

namespace platform::gfx::testing {
namespace {

TEST(PresentRectTest, StretchesWindowedAndLetterboxesFullScreen) {
    struct Case {
        bool windowed;
        std::uint32_t width, height;
        int drawableWidth, drawableHeight;
        PresentRect expected;
    };
    const Case cases[] = {
        {true, 800, 600, 1000, 750, {0, 0, 1000, 750}},
        {true, 800, 600, 640, 640, {0, 0, 640, 640}},
        {false, 800, 600, 800, 600, {0, 0, 800, 600}},
        {false, 800, 600, 1920, 1080, {240, 0, 1440, 1080}},
        {false, 800, 600, 1280, 1024, {0, 32, 1280, 960}},
        {false, 800, 600, 1024, 768, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presentRect(c.windowed, c.width, c.height, c.drawableWidth, c.drawableHeight), c.expected)
            << c.drawableWidth << " x " << c.drawableHeight << (c.windowed ? " windowed" : " full screen");
    }
}

// Clears the back buffer red and the given part of it blue, presents and returns what went into the
// window, top row first.
std::vector<std::uint32_t> presentSplit(GLDevice& device, const Viewport& blue) {
    device.setCapturePresent(true);
    EXPECT_EQ(device.clear(D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device.setViewport(blue), D3D_OK);
    EXPECT_EQ(device.clear(D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device.present(), D3D_OK);
    return device.presentedPixels();
}

// The left half of the back buffer red and the right half blue.
std::vector<std::uint32_t> presentHalves(GLDevice& device, std::uint32_t width, std::uint32_t height) {
    return presentSplit(device, Viewport{width / 2, 0, width / 2, height, 0.0f, 1.0f});
}

TEST(GLPresentTest, WindowedStretchesOverTheClientArea) {
    GLTarget target = makeGLTarget(32, 24, WindowDesc{u"stretch", 96, 72, true, {}});
    ASSERT_TRUE(target.device);
    const std::vector<std::uint32_t> shown = presentHalves(*target.device, 32, 24);
    ASSERT_EQ(target.device->presentedWidth(), 96);
    ASSERT_EQ(target.device->presentedHeight(), 72);
    const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * 96 + x]; };
    EXPECT_EQ(at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(at(46, 71), 0xFFFF0000u);
    EXPECT_EQ(at(49, 0), 0xFF0000FFu);
    EXPECT_EQ(at(95, 71), 0xFF0000FFu);
}

TEST(GLPresentTest, FullScreenKeepsTheAspectBetweenBlackBars) {
    // The offscreen driver never gives focus, and a full-screen device without it is lost.
    const ScopedForeground foreground(true);
    GLTarget target =
        makeGLTarget(32, 32, WindowDesc{u"letterbox", 0, 0, false, {96, 48, 0, D3DFMT_X8R8G8B8}});
    ASSERT_TRUE(target.device);
    target.window->show();
    const std::vector<std::uint32_t> shown = presentHalves(*target.device, 32, 32);
    ASSERT_EQ(target.device->presentedWidth(), 96);
    ASSERT_EQ(target.device->presentedHeight(), 48);
    // Scale 1.5: the picture is 48 x 48 at x = 24.
    const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * 96 + x]; };
    EXPECT_EQ(at(23, 24), 0xFF000000u);
    EXPECT_EQ(at(24, 0), 0xFFFF0000u);
    EXPECT_EQ(at(46, 47), 0xFFFF0000u);
    EXPECT_EQ(at(49, 24), 0xFF0000FFu);
    EXPECT_EQ(at(71, 47), 0xFF0000FFu);
    EXPECT_EQ(at(72, 24), 0xFF000000u);
}

// The top half red and the bottom half blue: the top row of the back buffer is the top of the window,
// stretched or between bars.
TEST(GLPresentTest, KeepsTheTopRowOnTop) {
    struct Case {
        WindowDesc window;
        std::uint32_t width, height;
        int top, bottom; // window rows that show the two halves
        int left, right; // columns of the picture
    };
    const Case cases[] = {
        {WindowDesc{u"stretch", 96, 72, true, {}}, 32, 24, 34, 37, 0, 95},
        {WindowDesc{u"letterbox", 0, 0, false, {96, 48, 0, D3DFMT_X8R8G8B8}}, 32, 32, 22, 25, 24, 71},
    };
    const ScopedForeground foreground(true);
    for (const Case& c : cases) {
        GLTarget target = makeGLTarget(c.width, c.height, c.window);
        ASSERT_TRUE(target.device);
        target.window->show();
        const std::vector<std::uint32_t> shown =
            presentSplit(*target.device, Viewport{0, c.height / 2, c.width, c.height / 2, 0.0f, 1.0f});
        const int width = target.device->presentedWidth();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(width) * target.device->presentedHeight());
        const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * width + x]; };
        for (const int x : {c.left, c.right}) {
            EXPECT_EQ(at(x, 0), 0xFFFF0000u) << x;
            EXPECT_EQ(at(x, c.top), 0xFFFF0000u) << x;
            EXPECT_EQ(at(x, c.bottom), 0xFF0000FFu) << x;
            EXPECT_EQ(at(x, target.device->presentedHeight() - 1), 0xFF0000FFu) << x;
        }
    }
}

} // namespace
} // namespace platform::gfx::testing
