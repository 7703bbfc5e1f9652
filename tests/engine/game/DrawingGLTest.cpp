// Images and text through the batches on the OpenGL device (offscreen driver), read back from the
// back buffer: texels land on exact pixels, the tint multiplies them, and a text keeps its outline.
#include "engine/core/MakeShared.h"
#include "engine/game/ArgbTexture.h"
#include "engine/game/FontManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Panel.h"
#include "engine/game/StringImage.h"
#include "engine/game/TextureImage.h"
#include "engine/game/Window.h"
#include "platform/text/test/FakeGlyphSource.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using vx::SharedPtr;
using vx::game::Graphics2D;

// 4 x 2 texels, each different, the last one fully transparent.
class PatternTexture final : public vx::game::ArgbTexture {
public:
    // Row by row as 0xAARRGGBB, so texel (x, y) is texels[y * 4 + x]. The transparent one still
    // carries magenta, which would show if its alpha were ignored.
    static constexpr std::uint32_t texels[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                                0xFF808080, 0xFFFFFF00, 0xFF00FFFF, 0x00FF00FF};

    PatternTexture() {
        setSize(4, 2);
        onReset();
    }
    ~PatternTexture() = default;
    void onReset() override { upload(texels, 8, 4); }
};

class DrawingPanel : public vx::game::Panel {
public:
    // The tests pass lambdas that capture locals by reference, so no pass may draw the panel once
    // those locals are gone.
    explicit DrawingPanel(std::function<void(Graphics2D&)> draw) : draw_(std::move(draw)) {}
    void draw2D(Graphics2D& graphics) override { draw_(graphics); }

private:
    std::function<void(Graphics2D&)> draw_;
};

constexpr std::uint32_t rgb = 0x00FFFFFF;

// Runs a few passes drawing with draw; the back buffer of the last one is in the harness.
void drawFrames(vx::test::MainLoopHarness& harness, std::function<void(Graphics2D&)> draw) {
    // An added panel joins the tree at the end of a pass's update, so more than one pass is run.
    vx::game::Window::instance().addChild(vx::makeShared<DrawingPanel>(std::move(draw)));
    harness.run(3);
    ASSERT_EQ(harness.backBuffer().size(), 800u * 600u);
}

// Compares blue, green and red, each allowed to be off by one; the loop stops before bit 24, so
// alpha does not count. The casts to int keep a negative difference from wrapping around.
bool near(std::uint32_t actual, std::uint32_t expected) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(actual >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)) >
            1) {
            return false;
        }
    }
    return true;
}

TEST(DrawingGLTest, ImagesLandOnTheirPixelsFlippedAndTinted) {
    vx::test::expectInFreshProcess([] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::openGL);
        harness.initialize();
        const auto image = vx::makeShared<vx::game::TextureImage>(
            SharedPtr<vx::game::Texture>(vx::makeShared<PatternTexture>()));
        drawFrames(harness, [&](Graphics2D& graphics) {
            // Gives the transparent texel and the borders a known colour to show.
            graphics.fillRect(0xFF202020, 0, 0, 100, 100);
            image->draw(graphics, 10, 20, false);
            image->draw(graphics, 30, 20, true);
            graphics.tint = 0xFF808080;
            image->draw(graphics, 50, 20, false);
            // The tint stays until it is set again, so white has to come back before the stretched
            // image, which is compared with the plain texels.
            graphics.tint = 0xFFFFFFFF;
            // The last two numbers are the far corner, not a size: 78 - 70 = 8 by 24 - 20 = 4
            // pixels. The check reads the lower right pixel of each block, (77, 23) for texel (3,
            // 1).
            image->drawStretched(graphics, 70, 20, 78, 24);
        });
        for (std::uint32_t y = 0; y < 2; ++y) {
            for (std::uint32_t x = 0; x < 4; ++x) {
                const std::uint32_t texel = PatternTexture::texels[y * 4 + x];
                const std::uint32_t shown = texel >> 24 == 0 ? 0xFF202020 : texel;
                EXPECT_EQ(harness.pixel(10 + x, 20 + y) & rgb, shown & rgb) << x << ", " << y;
                EXPECT_EQ(harness.pixel(33 - x, 20 + y) & rgb, shown & rgb) << "flipped " << x << ", " << y;
                // Halves each channel, masking the low bits so that none shifts into the channel
                // below: 0xFF becomes 0x7F. Multiplying by 0x80 / 0xFF gives 0x80 instead, hence
                // the tolerance of one.
                const std::uint32_t tinted = texel >> 24 == 0 ? 0x202020 : (texel & 0xFEFEFE) >> 1;
                EXPECT_TRUE(near(harness.pixel(50 + x, 20 + y), tinted))
                    << "tinted " << x << ", " << y << ": " << std::hex << harness.pixel(50 + x, 20 + y);
                // Stretched twice as wide and tall: each texel covers 2 x 2 pixels.
                EXPECT_EQ(harness.pixel(70 + 2 * x + 1, 20 + 2 * y + 1) & rgb, shown & rgb) << "stretched";
            }
        }
        // The image covers columns 10 to 13 and rows 20 to 21; these pixels lie just left, right,
        // above and below it.
        EXPECT_EQ(harness.pixel(9, 20) & rgb, 0x202020u);
        EXPECT_EQ(harness.pixel(14, 20) & rgb, 0x202020u);
        EXPECT_EQ(harness.pixel(10, 19) & rgb, 0x202020u);
        EXPECT_EQ(harness.pixel(10, 22) & rgb, 0x202020u);
    });
}

TEST(DrawingGLTest, TextIsDrawnOverItsOutline) {
    vx::test::expectInFreshProcess([] {
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::openGL);
        harness.initialize();
        platform::text::installGlyphSource(std::make_unique<platform::text::FakeGlyphSource>());
        vx::game::Font* font =
            vx::game::detail::FontManager::instance().getFont(vx::WString(u"fake"), 20, 1, 0);
        const auto text = vx::makeShared<vx::game::StringImage>(u"I", font, 0xFFFFFF00);
        drawFrames(harness, [&](Graphics2D& graphics) {
            // Grey, so that the black outline can be told from the background.
            graphics.fillRect(0xFF404040, 0, 0, 200, 200);
            text->draw(graphics, 100, 100, false);
        });
        // 'I' (1 x 3 at origin (1, 3), top 15 - 3 = 12): its outline mask covers columns 1..3 of
        // rows 12..16 of the picture, the glyph column 2 of rows 13..15.
        for (std::uint32_t y = 10; y < 19; ++y) {
            for (std::uint32_t x = 0; x < 6; ++x) {
                const bool glyph = x == 2 && y >= 13 && y <= 15;
                const bool outline = x >= 1 && x <= 3 && y >= 12 && y <= 16;
                // The glyph is tested first because its pixels also lie in the outline's box: (2,
                // 13) is in both and must be yellow.
                const std::uint32_t expected = glyph ? 0xFFFF00 : outline ? 0x000000 : 0x404040;
                EXPECT_EQ(harness.pixel(100 + x, 100 + y) & rgb, expected) << x << ", " << y;
            }
        }
    });
}

} // namespace
