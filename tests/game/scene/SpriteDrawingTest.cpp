// Sprite quads: corners, depth and texture coordinates of the quad an image is drawn as.
#include "game/scene/SpriteDrawing.h"
#include "engine/game/Image.h"

#include <gtest/gtest.h>

namespace {

// Checks the four corners spriteQuad returns for an image centred at (100, 50) with depth -400,
// unflipped and flipped. The stub image supplies a fixed size of 20 x 10, from which the expected
// corners follow, and its draw methods do nothing.
class SizedImage final : public vx::game::Image {
public:
    vx::game::ImageSize getSize() const override { return {20, 10}; }
    void drawVertices(vx::game::Graphics2D&, std::span<const vx::game::Vertex2D>, std::uint32_t) override {}
    void drawVertices3D(vx::game::Graphics3D&, std::span<const vx::game::Vertex3D>, std::uint32_t) override {}
};

TEST(SpriteQuad, CentresTheScaledImageAndMirrorsOnlyTheTexture) {
    struct Row {
        bool flip;
        float u[4];
    };
    // Corners run left then right at the low y, then left and right at the high y. A flip swaps u
    // within each pair, so corner 0 goes from u 0 to u 1, while xs, ys and vs serve both rows.
    const Row rows[] = {{false, {0, 1, 0, 1}}, {true, {1, 0, 1, 0}}};
    const SizedImage image;
    // Half sizes 20 x 1.5 / 2 = 15 and 10 x 1.566046 / 2 = 7.83023.
    const float xs[4] = {85.0f, 115.0f, 85.0f, 115.0f};
    const float ys[4] = {42.16977f, 42.16977f, 57.83023f, 57.83023f};
    const float vs[4] = {1, 1, 0, 0};
    for (const Row& row : rows) {
        const auto quad = tesk::spriteQuad(image, 100.0f, 50.0f, -400.0f, row.flip);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "flip " << row.flip << " corner " << i);
            EXPECT_FLOAT_EQ(quad[i].x, xs[i]);
            EXPECT_FLOAT_EQ(quad[i].y, ys[i]);
            EXPECT_EQ(quad[i].z, -400.0f);
            EXPECT_EQ(quad[i].u, row.u[i]);
            EXPECT_EQ(quad[i].v, vs[i]);
            EXPECT_EQ(quad[i].color, 0xFFFFFFFFu);
        }
    }
}

} // namespace
