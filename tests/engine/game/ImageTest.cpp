// The image family through the capturing batch: the strips the base draws build, texture images
// over padded textures, pieces, animations, stretched and composite images and window frames.
#include "engine/core/MakeShared.h"
#include "engine/game/AnimationImage.h"
#include "engine/game/ArgbTexture.h"
#include "engine/game/DivImage.h"
#include "engine/game/ExtendImage.h"
#include "engine/game/FrameImage.h"
#include "engine/game/PluralImage.h"
#include "engine/game/TextureImage.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/CapturingBatch.h"
#include "tests/support/engine/FilledTexture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::SharedPtr;
using vx::game::Graphics2D;
using vx::game::Image;
using vx::game::ImageSize;
using vx::game::Vertex2D;
using vx::test::CapturingBatch;
using Records = std::vector<vx::test::CapturedRecord<Vertex2D>>;

// One expected vertex: the position on the screen after any half-pixel shift, and the texture
// coordinates. A strip lists the picture's corners as top left, top right, bottom left, bottom
// right.
struct Corner {
    float x, y, u, v;
};
using Strip = std::array<Corner, 4>;

// A texture whose picture could not be made: 0 x 0, no device texture.
class EmptyTexture final : public vx::game::ArgbTexture {
public:
    ~EmptyTexture() = default;
    void onReset() override {}
};

SharedPtr<vx::game::TextureImage> imageOf(std::uint32_t width, std::uint32_t height) {
    // The size given is the picture's. The texture behind it can be allocated larger when the
    // device wants powers of two, and the image still reports the picture's size.
    return vx::makeShared<vx::game::TextureImage>(
        SharedPtr<vx::game::Texture>(vx::makeShared<vx::test::FilledTexture>(width, height)));
}

SharedPtr<vx::game::TextureImage> emptyImage() {
    // The result is a real image object over a texture with nothing in it, so draws go through the
    // normal calls and have to notice the missing picture themselves.
    return vx::makeShared<vx::game::TextureImage>(
        SharedPtr<vx::game::Texture>(vx::makeShared<EmptyTexture>()));
}

void expectStrip(const Records& records, const Strip& expected, const std::string& name) {
    // Fatal, because the lines below index the record and its four vertices. It leaves only this
    // helper, so a caller that goes on to use the records must check them again.
    ASSERT_EQ(records.size(), 1u) << name;
    EXPECT_EQ(records[0].type, D3DPT_TRIANGLESTRIP) << name;
    ASSERT_EQ(records[0].vertices.size(), 4u) << name;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vertex2D& got = records[0].vertices[i];
        // Positions are in pixels and get a looser tolerance than coordinates, which run over
        // about 0 to 1, where a single texel of a 64-pixel image is already 0.0156.
        EXPECT_NEAR(got.x, expected[i].x, 1e-4f) << name << " vertex " << i;
        EXPECT_NEAR(got.y, expected[i].y, 1e-4f) << name << " vertex " << i;
        EXPECT_NEAR(got.u, expected[i].u, 1e-6f) << name << " vertex " << i;
        EXPECT_NEAR(got.v, expected[i].v, 1e-6f) << name << " vertex " << i;
        // The vertices are already in screen space, so depth and rhw stay at 1, and the white
        // colour leaves the texture's own colours unchanged.
        EXPECT_EQ(got.z, 1.0f);
        EXPECT_EQ(got.rhw, 1.0f);
        EXPECT_EQ(got.color, 0xFFFFFFFFu);
    }
}

// Both draws put the same vertices into the batch.
void expectSameDraw(CapturingBatch& batch, const std::function<void(Graphics2D&)>& draw,
                    const std::function<void(Graphics2D&)>& reference, const std::string& name) {
    draw(batch.graphics());
    // Taking the records between the two draws keeps them apart. Left in the batch, two runs with
    // the same texture and type could join into one record.
    const Records drawn = batch.take();
    reference(batch.graphics());
    const Records expected = batch.take();
    ASSERT_EQ(drawn.size(), expected.size()) << name;
    // Two draws that both did nothing would compare as equal, so an empty result counts as a
    // failure here.
    ASSERT_FALSE(drawn.empty()) << name;
    for (std::size_t r = 0; r < drawn.size(); ++r) {
        EXPECT_EQ(drawn[r].texture, expected[r].texture) << name;
        ASSERT_EQ(drawn[r].vertices.size(), expected[r].vertices.size()) << name;
        for (std::size_t i = 0; i < drawn[r].vertices.size(); ++i) {
            const Vertex2D& a = drawn[r].vertices[i];
            const Vertex2D& b = expected[r].vertices[i];
            // Compared exactly, without a tolerance: both routes are expected to hand the same
            // numbers to the same arithmetic. Only position and texture coordinates are compared,
            // not the colour or the primitive type.
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v)
                << name << " vertex " << i << ": (" << a.x << ", " << a.y << ", " << a.u << ", " << a.v
                << ") against (" << b.x << ", " << b.y << ", " << b.u << ", " << b.v << ")";
        }
    }
}

// ---- the base draws ------------------------------------------------------------------------------------

struct DrawCase {
    const char* name;
    // The picture's size decides the expected numbers: a region starting at 16 in a picture 64
    // wide has u = 16 / 64 = 0.25.
    ImageSize size;
    // The transformed draws take a scaled cosine a and sine b in place of an angle and a scale,
    // turning (x, y) into (a x - b y, b x + a y). With 0 and 0.5 the corner (-8, -8) becomes (4,
    // -4); around the centre (8, 8) that is (12, 4), or (11.5, 3.5) after the half-pixel shift.
    std::function<void(Image&, Graphics2D&)> draw;
    Strip strip;
};

// A quarter turn swaps the axes, so the expected corners are simple numbers that can be worked out
// by hand.
const float halfPi = std::numbers::pi_v<float> / 2;

// Direct3D 9 puts pixel centres on whole numbers, so the draws shift by -0.5 and a 64-wide picture
// at 10 spans 9.5 to 73.5; the two quad draws use the given corners unshifted. A flip swaps only
// u. A region outside the picture is not clamped: from -32, 32 wide, u runs from -0.5 to 0.
// Rotated and transformed draws take the centre, so (42, 36) for a 64 x 32 picture puts its corner
// at (10, 20).
const DrawCase drawCases[] = {
    {"draw",
     {64, 32},
     [](Image& i, Graphics2D& g) { i.draw(g, 10, 20, false); },
     {{{9.5f, 19.5f, 0, 0}, {73.5f, 19.5f, 1, 0}, {9.5f, 51.5f, 0, 1}, {73.5f, 51.5f, 1, 1}}}},
    {"draw flipped",
     {64, 32},
     [](Image& i, Graphics2D& g) { i.draw(g, 10, 20, true); },
     {{{9.5f, 19.5f, 1, 0}, {73.5f, 19.5f, 0, 0}, {9.5f, 51.5f, 1, 1}, {73.5f, 51.5f, 0, 1}}}},
    {"drawRegion",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegion(g, 16, 0, 16, 16, 0, 0, false); },
     {{{-0.5f, -0.5f, 0.25f, 0},
       {15.5f, -0.5f, 0.5f, 0},
       {-0.5f, 15.5f, 0.25f, 0.25f},
       {15.5f, 15.5f, 0.5f, 0.25f}}}},
    {"drawRegion flipped",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegion(g, 16, 0, 16, 16, 0, 0, true); },
     {{{-0.5f, -0.5f, 0.5f, 0},
       {15.5f, -0.5f, 0.25f, 0},
       {-0.5f, 15.5f, 0.5f, 0.25f},
       {15.5f, 15.5f, 0.25f, 0.25f}}}},
    {"drawRegion outside the image",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegion(g, -32, 48, 32, 32, 0, 0, false); },
     {{{-0.5f, -0.5f, -0.5f, 0.75f},
       {31.5f, -0.5f, 0, 0.75f},
       {-0.5f, 31.5f, -0.5f, 1.25f},
       {31.5f, 31.5f, 0, 1.25f}}}},
    {"drawStretched",
     {64, 32},
     [](Image& i, Graphics2D& g) { i.drawStretched(g, 10, 20, 110, 70); },
     {{{9.5f, 19.5f, 0, 0}, {109.5f, 19.5f, 1, 0}, {9.5f, 69.5f, 0, 1}, {109.5f, 69.5f, 1, 1}}}},
    {"drawRegionStretched",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegionStretched(g, 16, 32, 16, 16, 0, 0, 32, 32); },
     {{{-0.5f, -0.5f, 0.25f, 0.5f},
       {31.5f, -0.5f, 0.5f, 0.5f},
       {-0.5f, 31.5f, 0.25f, 0.75f},
       {31.5f, 31.5f, 0.5f, 0.75f}}}},
    {"drawQuad",
     {64, 32},
     [](Image& i, Graphics2D& g) { i.drawQuad(g, 1, 2, 3, 4, 5, 6, 7, 8); },
     {{{1, 2, 0, 0}, {3, 4, 1, 0}, {5, 6, 0, 1}, {7, 8, 1, 1}}}},
    {"drawRegionQuad",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegionQuad(g, 0, 32, 64, 32, 1, 2, 3, 4, 5, 6, 7, 8); },
     {{{1, 2, 0, 0.5f}, {3, 4, 1, 0.5f}, {5, 6, 0, 1}, {7, 8, 1, 1}}}},
    {"drawTransformed without a turn is draw at the corner",
     {64, 32},
     [](Image& i, Graphics2D& g) { i.drawTransformed(g, 42, 36, 1, 0, false); },
     {{{9.5f, 19.5f, 0, 0}, {73.5f, 19.5f, 1, 0}, {9.5f, 51.5f, 0, 1}, {73.5f, 51.5f, 1, 1}}}},
    // (-5, -2) scaled by 2 and turned a quarter clockwise is (4, -10).
    {"drawRotated",
     {10, 4},
     [](Image& i, Graphics2D& g) { i.drawRotated(g, 0, 0, halfPi, 2, false); },
     {{{3.5f, -10.5f, 0, 0}, {3.5f, 9.5f, 1, 0}, {-4.5f, -10.5f, 0, 1}, {-4.5f, 9.5f, 1, 1}}}},
    {"drawRegionRotated",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegionRotated(g, 16, 0, 16, 16, 8, 8, 0, 1, true); },
     {{{-0.5f, -0.5f, 0.5f, 0},
       {15.5f, -0.5f, 0.25f, 0},
       {-0.5f, 15.5f, 0.5f, 0.25f},
       {15.5f, 15.5f, 0.25f, 0.25f}}}},
    {"drawRegionTransformed",
     {64, 64},
     [](Image& i, Graphics2D& g) { i.drawRegionTransformed(g, 16, 0, 16, 16, 8, 8, 0, 0.5f, false); },
     {{{11.5f, 3.5f, 0.25f, 0},
       {11.5f, 11.5f, 0.5f, 0},
       {3.5f, 3.5f, 0.25f, 0.25f},
       {3.5f, 11.5f, 0.5f, 0.25f}}}},
};

TEST(ImageTest, BaseDrawsBuildOneStripOfFourVertices) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        for (const DrawCase& test : drawCases) {
            const auto image = imageOf(test.size.width, test.size.height);
            test.draw(*image, batch.graphics());
            const Records records = batch.take();
            expectStrip(records, test.strip, test.name);
            // A failed size check in expectStrip returns only from that helper, so the record has
            // to be guarded again before it is used.
            if (!records.empty()) {
                // The texture is compared by address: the batch must hold this image's own
                // texture, not merely one with the same contents.
                EXPECT_EQ(records[0].texture, image->texture().get()) << test.name;
            }
        }
        batch.graphics().drawImage({}, false, 0, 0);
        EXPECT_TRUE(batch.take().empty()) << "an empty image pointer draws nothing";
        const SharedPtr<Image> image = imageOf(8, 8);
        // The flip flag comes before the position in drawImage and after it in draw. Using a
        // flipped draw at two different coordinates would show any mix-up between them.
        expectSameDraw(
            batch, [&](Graphics2D& g) { g.drawImage(image, true, 3, 4); },
            [&](Graphics2D& g) { image->draw(g, 3, 4, true); }, "drawImage");
    });
}

TEST(ImageTest, AnImageWithoutPixelsDrawsNothing) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        const auto empty = emptyImage();
        EXPECT_EQ(empty->getSize(), (ImageSize{0, 0}));
        // The same table is run again and its expected strips are ignored: with a picture of 0 x 0
        // no draw may leave a record. A region's coordinates would otherwise be divided by a size
        // of zero.
        for (const DrawCase& test : drawCases) {
            test.draw(*empty, batch.graphics());
            EXPECT_TRUE(batch.take().empty()) << test.name;
        }
        // The piece and the stretched image below are given sizes of their own, 16 x 16 and 10 x
        // 10, so their own size can't tell them that there is nothing to draw. That has to come
        // from the source.
        const auto piece = vx::makeShared<vx::game::DivImage>(empty, 0, 0, 16, 16);
        piece->draw(batch.graphics(), 0, 0, false);
        piece->drawStretched(batch.graphics(), 0, 0, 10, 10);
        const auto stretched = vx::makeShared<vx::game::ExtendImage>(empty, ImageSize{10, 10});
        stretched->drawQuad(batch.graphics(), 0, 0, 1, 0, 0, 1, 1, 1);
        // One take covers the three draws above, because a record left by one of them would still
        // be in the batch.
        EXPECT_TRUE(batch.take().empty());
    });
}

TEST(TextureImageTest, PaddedTexturesScaleTheCoordinatesToTheirPicture) {
    vx::test::expectInFreshProcess([] {
        // The device claims to support only power-of-two textures, so a 100 x 60 picture lands in
        // a 128 x 64 texture with unused space to the right and below.
        CapturingBatch batch(Caps{.textureCaps = D3DPTEXTURECAPS_POW2});
        const auto padded = imageOf(100, 60);
        EXPECT_EQ(padded->texture()->allocatedWidth(), 128u);
        EXPECT_EQ(padded->getSize(), (ImageSize{100, 60}));
        padded->draw(batch.graphics(), 0, 0, false);
        // The far edge stops at the picture and not at the texture: 100 / 128 = 0.78125 and 60 /
        // 64 = 0.9375. At 1 the padding would be drawn too.
        expectStrip(batch.take(),
                    {{{-0.5f, -0.5f, 0, 0},
                      {99.5f, -0.5f, 0.78125f, 0},
                      {-0.5f, 59.5f, 0, 0.9375f},
                      {99.5f, 59.5f, 0.78125f, 0.9375f}}},
                    "padded");
        // A picture that is already a power of two on both sides has no padding, so its
        // coordinates must come through unscaled.
        const auto exact = imageOf(128, 64);
        exact->draw(batch.graphics(), 0, 0, false);
        expectStrip(
            batch.take(),
            {{{-0.5f, -0.5f, 0, 0}, {127.5f, -0.5f, 1, 0}, {-0.5f, 63.5f, 0, 1}, {127.5f, 63.5f, 1, 1}}},
            "exact");

        // Long runs leave the stack for the heap with the same result.
        std::vector<Vertex2D> run(600);
        // Periods of 7 and 5 give neighbouring vertices different coordinates, and a pair repeats
        // only after 35, so a vertex copied to the wrong place shows up as a wrong value.
        for (std::size_t i = 0; i < run.size(); ++i) {
            run[i] =
                Vertex2D{static_cast<float>(i),        0, 1, 1, 0xFFFFFFFF, static_cast<float>(i % 7) / 7,
                         static_cast<float>(i % 5) / 5};
        }
        padded->drawVertices(batch.graphics(), run, D3DPT_TRIANGLELIST);
        const Records whole = batch.take();
        // The run is cut at 300, a multiple of three, so no triangle is split. The two calls share
        // texture and type and are expected to join into one record, which can then be compared
        // with the whole run index by index.
        padded->drawVertices(batch.graphics(), std::span(run).first(300), D3DPT_TRIANGLELIST);
        padded->drawVertices(batch.graphics(), std::span(run).subspan(300), D3DPT_TRIANGLELIST);
        const Records halves = batch.take();
        ASSERT_EQ(whole.size(), 1u);
        ASSERT_EQ(halves.size(), 1u);
        ASSERT_EQ(whole[0].vertices.size(), 600u);
        for (std::size_t i = 0; i < 600; ++i) {
            EXPECT_EQ(whole[0].vertices[i].u, halves[0].vertices[i].u) << i;
            EXPECT_EQ(whole[0].vertices[i].v, halves[0].vertices[i].v) << i;
            // Comparing the two results only shows that they agree; this check against the input
            // shows that the scale was applied, and applied just once.
            EXPECT_FLOAT_EQ(whole[0].vertices[i].u, run[i].u * 0.78125f) << i;
        }
        // The scaling must happen in a copy. Vertex 599 has 599 % 7 = 4, so its u must still read
        // 4 / 7 after being drawn twice; scaled in place, it would have shrunk each time.
        EXPECT_EQ(run[599].u, static_cast<float>(599 % 7) / 7) << "the caller's run is left alone";

        const std::array<vx::game::Vertex3D, 3> triangle{
            vx::game::Vertex3D{0, 0, 0, 0, 0, 1, 0xFFFFFFFF, 1, 1},
            vx::game::Vertex3D{1, 0, 0, 0, 0, 1, 0xFFFFFFFF, 0, 1},
            vx::game::Vertex3D{0, 1, 0, 0, 0, 1, 0xFFFFFFFF, 1, 0}};
        // 3D vertices take a separate route with their own vertex type, so the padding is checked
        // there too: the corner at (1, 1) must move to (0.78125, 0.9375).
        padded->drawVertices3D(batch.graphics3D(), triangle, D3DPT_TRIANGLELIST);
        const auto records3D = batch.take3D();
        ASSERT_EQ(records3D.size(), 1u);
        EXPECT_EQ(records3D[0].vertices[0].u, 0.78125f);
        EXPECT_EQ(records3D[0].vertices[0].v, 0.9375f);
    });
}

// ---- derived images --------------------------------------------------------------------------------------

TEST(DivImageTest, PiecesDrawAsRegionsOfTheirSource) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        // The piece starts at (16, 32), a different offset for each axis, so swapping them would
        // change the result.
        const auto sheet = imageOf(64, 64);
        const auto piece = vx::makeShared<vx::game::DivImage>(sheet, 16, 32, 16, 16);
        EXPECT_EQ(piece->getSize(), (ImageSize{16, 16}));
        using Draw = std::function<void(Graphics2D&)>;
        // Each pair draws through the piece and then straight from the sheet, with the piece's
        // origin added by hand: region (4, 4) of the piece is (20, 36) of the sheet. The region at
        // -4 becomes 12, which is left of the piece, so a piece does not clip to its own bounds.
        // Draws without a region use the full 16 x 16.
        const struct {
            const char* name;
            Draw draw;
            Draw reference;
        } cases[] = {
            {"draw", [&](Graphics2D& g) { piece->draw(g, 5, 5, true); },
             [&](Graphics2D& g) { sheet->drawRegion(g, 16, 32, 16, 16, 5, 5, true); }},
            {"drawRegion", [&](Graphics2D& g) { piece->drawRegion(g, 4, 4, 8, 8, 1, 2, false); },
             [&](Graphics2D& g) { sheet->drawRegion(g, 20, 36, 8, 8, 1, 2, false); }},
            {"drawStretched", [&](Graphics2D& g) { piece->drawStretched(g, 0, 0, 50, 60); },
             [&](Graphics2D& g) { sheet->drawRegionStretched(g, 16, 32, 16, 16, 0, 0, 50, 60); }},
            {"drawRegionStretched",
             [&](Graphics2D& g) { piece->drawRegionStretched(g, -4, 0, 8, 8, 0, 0, 5, 6); },
             [&](Graphics2D& g) { sheet->drawRegionStretched(g, 12, 32, 8, 8, 0, 0, 5, 6); }},
            {"drawQuad", [&](Graphics2D& g) { piece->drawQuad(g, 1, 2, 3, 4, 5, 6, 7, 8); },
             [&](Graphics2D& g) { sheet->drawRegionQuad(g, 16, 32, 16, 16, 1, 2, 3, 4, 5, 6, 7, 8); }},
            {"drawRegionQuad",
             [&](Graphics2D& g) { piece->drawRegionQuad(g, 0, 8, 16, 8, 1, 2, 3, 4, 5, 6, 7, 8); },
             [&](Graphics2D& g) { sheet->drawRegionQuad(g, 16, 40, 16, 8, 1, 2, 3, 4, 5, 6, 7, 8); }},
            {"drawRotated", [&](Graphics2D& g) { piece->drawRotated(g, 30, 40, 0.5f, 2, true); },
             [&](Graphics2D& g) { sheet->drawRegionRotated(g, 16, 32, 16, 16, 30, 40, 0.5f, 2, true); }},
            {"drawRegionRotated",
             [&](Graphics2D& g) { piece->drawRegionRotated(g, 8, 8, 8, 8, 30, 40, 1, 1, false); },
             [&](Graphics2D& g) { sheet->drawRegionRotated(g, 24, 40, 8, 8, 30, 40, 1, 1, false); }},
            {"drawTransformed", [&](Graphics2D& g) { piece->drawTransformed(g, 30, 40, 0, 1, false); },
             [&](Graphics2D& g) { sheet->drawRegionTransformed(g, 16, 32, 16, 16, 30, 40, 0, 1, false); }},
            {"drawRegionTransformed",
             [&](Graphics2D& g) { piece->drawRegionTransformed(g, 0, 0, 4, 4, 30, 40, 0, 1, true); },
             [&](Graphics2D& g) { sheet->drawRegionTransformed(g, 16, 32, 4, 4, 30, 40, 0, 1, true); }},
        };
        for (const auto& test : cases) {
            // The test name goes along as the message, which is the only way to tell which pair
            // failed, since all of them share these assertions.
            expectSameDraw(batch, test.draw, test.reference, test.name);
        }

        // A run handed to the piece is remapped into the piece's part of the sheet.
        const std::array<Vertex2D, 4> strip{
            Vertex2D{0, 0, 1, 1, 0xFFFFFFFF, 0, 0}, Vertex2D{1, 0, 1, 1, 0xFFFFFFFF, 1, 0},
            Vertex2D{0, 1, 1, 1, 0xFFFFFFFF, 0, 1}, Vertex2D{1, 1, 1, 1, 0xFFFFFFFF, 1, 1}};
        // The piece covers u from 16 / 64 to 32 / 64 and v from 32 / 64 to 48 / 64, so 0 maps to
        // the lower bound and 1 to the upper one. Positions in a ready-made run are passed on
        // without a half-pixel shift.
        piece->drawVertices(batch.graphics(), strip, D3DPT_TRIANGLESTRIP);
        expectStrip(batch.take(),
                    {{{0, 0, 0.25f, 0.5f}, {1, 0, 0.5f, 0.5f}, {0, 1, 0.25f, 0.75f}, {1, 1, 0.5f, 0.75f}}},
                    "remapped run");
    });
}

// An image that only has a size, for checks that draw nothing.
class SizedImage final : public Image {
public:
    explicit SizedImage(ImageSize size) : size_(size) {}
    ImageSize getSize() const override { return size_; }
    // Both draw functions do nothing, so the timing tests that use this class need neither a
    // device nor a batch, and run without a fresh process.
    void drawVertices(Graphics2D&, std::span<const Vertex2D>, std::uint32_t) override {}
    void drawVertices3D(vx::game::Graphics3D&, std::span<const vx::game::Vertex3D>, std::uint32_t) override {}

private:
    ImageSize size_;
};

using Frames = vx::game::AnimationImage::Frames;

// Which of the images the animation shows after each call of advance, the first before any.
std::string sequence(vx::game::AnimationImage& animation, const std::vector<SharedPtr<Image>>& images,
                     int advances) {
    std::string shown;
    // The image is read before each advance and once more at the end, so the string has one letter
    // more than the number of advances. The strip is also advanced after the last letter, which
    // matters to a caller that goes on using it.
    for (int i = 0; i <= advances; ++i) {
        for (std::size_t k = 0; k < images.size(); ++k) {
            // Images are told apart by pointer, so an image used in two entries gives the same
            // letter both times. An image not in the list would add no letter and make the string
            // too short.
            if (animation.delegate() == images[k]) {
                shown += static_cast<char>('A' + k);
            }
        }
        animation.advance();
    }
    return shown;
}

TEST(AnimationImageTest, EntriesShowForTheirFramesThenTheLoopBackEntryFollows) {
    const std::vector<SharedPtr<Image>> images{vx::makeShared<SizedImage>(ImageSize{10, 20}),
                                               vx::makeShared<SizedImage>(ImageSize{30, 40}),
                                               vx::makeShared<SizedImage>(ImageSize{50, 60})};
    // The strip loops back to entry 1, its own last entry, so after three frames of A it stays on
    // B for good. An intro that ends in a still picture works this way.
    auto animation = vx::makeShared<vx::game::AnimationImage>(Frames{{images[0], 3}, {images[1], 2}}, 1);
    EXPECT_EQ(sequence(*animation, images, 10), "AAABBBBBBBB");
    // B, of 30 x 40, is on show by now. The size doesn't follow it, so a layout based on the
    // animation does not jump as it plays.
    EXPECT_EQ(animation->getSize(), (ImageSize{10, 20})) << "the first entry's size throughout";

    // An entry with 0 frames is still shown once, the same as an entry with 1. A full round is
    // therefore A, B, C, C, four advances long, and starts over at A.
    auto quick =
        vx::makeShared<vx::game::AnimationImage>(Frames{{images[0], 0}, {images[1], 1}, {images[2], 2}}, 0);
    EXPECT_EQ(sequence(*quick, images, 8), "ABCCABCCA");

    // Entries 0 and 1 play once and the loop covers entries 2 and 3. The list holds image B twice,
    // so the repeating part reads C, B while the strip moves between two different entries.
    auto looping = vx::makeShared<vx::game::AnimationImage>(
        vx::game::AnimationImage::makeFrameArray(
            vx::game::AnimationImage::Frame{images[0], 2}, vx::game::AnimationImage::Frame{images[1], 1},
            vx::game::AnimationImage::Frame{images[2], 1}, vx::game::AnimationImage::Frame{images[1], 1}),
        2);
    EXPECT_EQ(sequence(*looping, images, 8), "AABCBCBCB");
    looping->rewind();
    EXPECT_EQ(looping->index(), 0);
    // A appears twice again, so rewinding restores the entry's frame count along with its index.
    // With the old count left over, the first A could end early.
    EXPECT_EQ(sequence(*looping, images, 2), "AAB") << "a rewound strip starts from its first entry";
}

TEST(AnimationImageDeathTest, RejectsAnEmptyListAndALoopBackOutsideIt) {
    const SharedPtr<Image> image = vx::makeShared<SizedImage>(ImageSize{1, 1});
    // The constructor ends the process on a bad list instead of reporting an error. An empty list
    // has no entry to show first, nor one that index 0 could loop back to.
    EXPECT_DEATH(vx::makeShared<vx::game::AnimationImage>(Frames{}, 0), "");
    // The loop-back index must name an existing entry, so with two entries only 0 and 1 are
    // allowed; 2 checks the upper edge and -1 below checks the lower one.
    EXPECT_DEATH(vx::makeShared<vx::game::AnimationImage>(Frames{{image, 1}, {image, 1}}, 2), "");
    EXPECT_DEATH(vx::makeShared<vx::game::AnimationImage>(Frames{{image, 1}}, -1), "");
}

TEST(AnimationImageTest, DrawsAreTheCurrentEntrysDraws) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        // The two images differ in size and texture, so a draw that went to the wrong entry would
        // differ in its vertices as well as in its record.
        const SharedPtr<Image> first = imageOf(16, 16);
        const SharedPtr<Image> second = imageOf(32, 8);
        auto animation = vx::makeShared<vx::game::AnimationImage>(Frames{{first, 1}, {second, 1}}, 0);
        // The first entry lasts one frame, so a single advance is enough to make the second one
        // current. Drawing does not advance the strip, so both comparisons below see the same
        // entry.
        animation->advance();
        expectSameDraw(
            batch, [&](Graphics2D& g) { animation->drawRegionRotated(g, 1, 2, 3, 4, 5, 6, 0.5f, 2, true); },
            [&](Graphics2D& g) { second->drawRegionRotated(g, 1, 2, 3, 4, 5, 6, 0.5f, 2, true); },
            "region rotated");
        expectSameDraw(
            batch, [&](Graphics2D& g) { animation->draw(g, 1, 2, false); },
            [&](Graphics2D& g) { second->draw(g, 1, 2, false); }, "draw");
    });
}

TEST(ExtendImageTest, DrawStretchesTheSourceAndOtherDrawsUseTheFixedSize) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        const auto source = imageOf(8, 4);
        const auto extended = vx::makeShared<vx::game::ExtendImage>(source, ImageSize{100, 20});
        EXPECT_EQ(extended->getSize(), (ImageSize{100, 20}));
        // drawStretched takes two corners, not a size. A flipped draw at x = 10 with the fixed
        // width of 100 swaps the left and right edges, 110 and 10, and leaves the texture
        // coordinates alone.
        expectSameDraw(
            batch, [&](Graphics2D& g) { extended->draw(g, 10, 0, true); },
            [&](Graphics2D& g) { source->drawStretched(g, 110, 0, 10, 20); }, "flipped draw");
        extended->draw(batch.graphics(), 10, 0, true);
        // The mirroring is in the positions: u still runs from 0 to 1 while x runs from 109.5 down
        // to 9.5. A plain image does the opposite, keeping its positions and swapping u.
        expectStrip(
            batch.take(),
            {{{109.5f, -0.5f, 0, 0}, {9.5f, -0.5f, 1, 0}, {109.5f, 19.5f, 0, 1}, {9.5f, 19.5f, 1, 1}}},
            "mirrored strip");
        // The region is measured against the fixed 100 x 20 and not the source's 8 x 4: u starts
        // at 50 / 100 = 0.5 and v ends at 10 / 20 = 0.5.
        extended->drawRegion(batch.graphics(), 50, 0, 50, 10, 0, 0, false);
        expectStrip(batch.take(),
                    {{{-0.5f, -0.5f, 0.5f, 0},
                      {49.5f, -0.5f, 1, 0},
                      {-0.5f, 9.5f, 0.5f, 0.5f},
                      {49.5f, 9.5f, 1, 0.5f}}},
                    "region over the fixed size");
    });
}

TEST(PluralImageTest, PartsDrawInTheirPlacesMirroredAsAWhole) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        const auto left = imageOf(30, 20);
        const auto right = imageOf(30, 10);
        const auto beyond = imageOf(30, 10);
        // Each part is an image with its offset in the composite. The last one reaches from 90 to
        // 120, past the width of 100, to show that parts are neither clipped nor moved inside.
        vx::game::PluralImage::Parts parts{{left, 0, 0}, {right, 70, 5}, {beyond, 90, 0}};
        const auto composite = vx::makeShared<vx::game::PluralImage>(std::move(parts), ImageSize{100, 20});
        composite->draw(batch.graphics(), 0, 0, true);
        const Records records = batch.take();
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].texture, left->texture().get());
        // A mirrored part moves to width - offset - part width. The left part goes to 100 - 0 - 30
        // = 70, the right one to 100 - 70 - 30 = 0 and the last to 100 - 90 - 30 = -20, each less
        // the half pixel.
        EXPECT_EQ(records[0].vertices[0].x, 69.5f);
        EXPECT_EQ(records[0].vertices[0].u, 1.0f) << "each part mirrored";
        EXPECT_EQ(records[1].vertices[0].x, -0.5f);
        // Only the horizontal offset is mirrored; the part keeps its 5 pixels from the top, which
        // gives 4.5.
        EXPECT_EQ(records[1].vertices[0].y, 4.5f);
        EXPECT_EQ(records[2].vertices[0].x, -20.5f) << "past the width lands left of the composite";

        composite->draw(batch.graphics(), 10, 0, false);
        const Records plain = batch.take();
        ASSERT_EQ(plain.size(), 3u);
        // Without the flip the offsets simply add up: 10 for the composite, 70 for the part, less
        // 0.5.
        EXPECT_EQ(plain[1].vertices[0].x, 79.5f);
        EXPECT_EQ(plain[1].vertices[0].u, 0.0f);

        // Other draws give every part the whole run in its own coordinates.
        composite->drawStretched(batch.graphics(), 0, 0, 100, 20);
        const Records stretched = batch.take();
        ASSERT_EQ(stretched.size(), 3u);
        // A part's u is (composite x - offset) / part width, so the right edge gives (100 - 0) /
        // 30 for the left part. The right part runs from (0 - 70) / 30 to (100 - 70) / 30 = 1, and
        // its v from (0 - 5) / 10 to (20 - 5) / 10. Values outside 0 to 1 lie beyond that part's
        // picture.
        EXPECT_NEAR(stretched[0].vertices[1].u, 100.0f / 30, 1e-5f);
        EXPECT_NEAR(stretched[1].vertices[0].u, -70.0f / 30, 1e-5f);
        EXPECT_NEAR(stretched[1].vertices[3].u, 1.0f, 1e-5f);
        EXPECT_NEAR(stretched[1].vertices[0].v, -0.5f, 1e-5f);
        EXPECT_NEAR(stretched[1].vertices[3].v, 1.5f, 1e-5f);
        // The positions are those of the whole composite for each part; only the texture
        // coordinates decide where a part appears within them.
        EXPECT_EQ(stretched[1].vertices[3].x, 99.5f);
    });
}

// The tile of the sheet each cell of a frame image shows, as (x, y) in the sheet.
std::vector<std::pair<int, int>> tilesOf(CapturingBatch& batch, const SharedPtr<Image>& frame) {
    // The frame is handed over as a plain image, but its cells can only be reached as parts of a
    // composite. The cast gives null for any other kind of image, so callers must pass a result of
    // makeFrameImage.
    auto* composite = dynamic_cast<vx::game::PluralImage*>(frame.get());
    std::vector<std::pair<int, int>> tiles;
    for (const vx::game::PluralImage::Part& part : composite->parts()) {
        // Each part is drawn alone at the origin, since only its texture coordinates matter here.
        // Its place in the frame is checked separately through the part's x and y.
        part.image->draw(batch.graphics(), 0, 0, false);
        const Records records = batch.take();
        // The first vertex is the top left corner, and multiplying by 64 turns its coordinates
        // back into sheet pixels, so the sheet must be 64 x 64. Tile edges are multiples of a
        // quarter, which a float holds exactly, so the cast to int loses nothing.
        tiles.emplace_back(static_cast<int>(records.at(0).vertices[0].u * 64),
                           static_cast<int>(records.at(0).vertices[0].v * 64));
    }
    return tiles;
}

TEST(FrameImageTest, CellsTakeCornerEdgeDividerAndFillTiles) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        const auto sheet = imageOf(64, 64);
        using Tile = std::pair<int, int>;
        const auto expectRow = [](const std::vector<Tile>& tiles, int row, Tile first, Tile middle,
                                  Tile last) {
            // A row is always 34 cells wide, 34 x 16 = 544 pixels, and the parts are stored row by
            // row. That is why column c of row r is part r * 34 + c.
            for (int column = 0; column < 34; ++column) {
                const Tile expected = column == 0 ? first : column == 33 ? last : middle;
                EXPECT_EQ(tiles.at(row * 34 + column), expected) << "row " << row << " column " << column;
            }
        };

        const SharedPtr<Image> plain = vx::game::makeFrameImage(sheet, 3, {}, {});
        EXPECT_EQ(plain->getSize(), (ImageSize{544, 48}));
        const std::vector<Tile> tiles = tilesOf(batch, plain);
        // Three rows of 34 cells make 102 parts. The count is checked first, so the row checks
        // below start from a complete frame.
        ASSERT_EQ(tiles.size(), 102u);
        // The tile origins in the sheet follow one pattern on both axes: 0 for the near edge, 16
        // for the middle and 48 for the far edge. The ones at 32 belong to dividers and must not
        // appear in a frame without any.
        expectRow(tiles, 0, {0, 0}, {16, 0}, {48, 0});
        expectRow(tiles, 1, {0, 16}, {16, 16}, {48, 16});
        expectRow(tiles, 2, {0, 48}, {16, 48}, {48, 48});
        auto* composite = dynamic_cast<vx::game::PluralImage*>(plain.get());
        // Part 39 is column 5 of row 1, so it sits at 5 x 16 = 80 and 1 x 16 = 16.
        EXPECT_EQ(composite->parts()[34 + 5].x, 80);
        EXPECT_EQ(composite->parts()[34 + 5].y, 16);

        // With one row, the top and the bottom edge fall on the same cells. The top tiles win, so
        // the frame has no lower border.
        const SharedPtr<Image> single = vx::game::makeFrameImage(sheet, 1, {}, {});
        EXPECT_EQ(single->getSize(), (ImageSize{544, 16}));
        expectRow(tilesOf(batch, single), 0, {0, 0}, {16, 0}, {48, 0});

        // One divider column and one divider row, given as cell indices. They cross at column 10,
        // row 2, inside a frame of four rows, so there is a plain cell on each side of both.
        const std::int32_t column[] = {10};
        const std::int32_t row[] = {2};
        const SharedPtr<Image> divided = vx::game::makeFrameImage(sheet, 4, column, row);
        const std::vector<Tile> cells = tilesOf(batch, divided);
        // Takes the column first and then the row, the same order as the pairs of tile coordinates
        // it is compared with.
        const auto cell = [&](int c, int r) { return cells.at(r * 34 + c); };
        // On a divider column the tile's x is 32 and its y still follows the row: 0 at the top, 16
        // inside, 48 at the bottom. On a divider row the same holds with the axes swapped, and at
        // the crossing both are 32.
        EXPECT_EQ(cell(10, 0), Tile(32, 0)) << "divider meets the top";
        EXPECT_EQ(cell(10, 1), Tile(32, 16)) << "vertical divider";
        EXPECT_EQ(cell(10, 2), Tile(32, 32)) << "crossing";
        EXPECT_EQ(cell(10, 3), Tile(32, 48)) << "divider meets the bottom";
        EXPECT_EQ(cell(0, 2), Tile(0, 32)) << "divider meets the left";
        EXPECT_EQ(cell(33, 2), Tile(48, 32)) << "divider meets the right";
        EXPECT_EQ(cell(5, 2), Tile(16, 32)) << "horizontal divider";
        EXPECT_EQ(cell(0, 3), Tile(0, 48)) << "corners before dividers";
        // A cell on neither divider keeps the ordinary fill tile, so dividers change only their
        // own column and row.
        EXPECT_EQ(cell(5, 1), Tile(16, 16));

        // No rows is accepted: the result is still an image, with the full width and a height of
        // 0, so a caller can ask for its size without a special case.
        EXPECT_EQ(vx::game::makeFrameImage(sheet, 0, {}, {})->getSize(), (ImageSize{544, 0}));
    });
}

} // namespace
