// Ties of the fill rule: triangles whose edges pass exactly through pixel centres. Direct3D covers a
// centre on an edge only when it is a top edge (horizontal, the triangle below it) or a left edge.
// The expected image is that rule evaluated at every pixel centre; the same screen positions are
// drawn as pre-transformed vertices and through a perspective projection into a viewport.
#include "GLTestDevice.h"

#include <array>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <utility>

namespace platform::gfx::testing {
namespace {

using Triangle = std::array<glm::ivec2, 3>;

// Positive when p lies to the right of a -> b as seen on screen (y down).
long long edgeFunction(glm::ivec2 a, glm::ivec2 b, glm::ivec2 p) {
    return static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(b.y - a.y) * (p.x - a.x);
}

// Direct3D's top-left rule for the pixel centre p.
bool covers(Triangle t, glm::ivec2 p) {
    if (edgeFunction(t[0], t[1], t[2]) < 0) {
        std::swap(t[1], t[2]); // clockwise on screen: the inside is right of every edge
    }
    for (int i = 0; i < 3; ++i) {
        const glm::ivec2 a = t[i], b = t[(i + 1) % 3];
        const long long e = edgeFunction(a, b, p);
        const bool top = a.y == b.y && b.x > a.x;
        const bool left = b.y < a.y;
        if (e < 0 || (e == 0 && !top && !left)) {
            return false;
        }
    }
    return true;
}

struct Shape {
    const char* name;
    std::vector<Triangle> triangles; // screen positions, all inside the smaller viewport below
};

const Shape kShapes[] = {
    {"Rectangle", {{{{15, 7}, {31, 7}, {15, 26}}}, {{{31, 7}, {31, 26}, {15, 26}}}}},
    {"RectangleCounterClockwise", {{{{20, 10}, {20, 30}, {36, 10}}}, {{{36, 10}, {20, 30}, {36, 30}}}}},
    {"SlopedRightEdge", {{{{16, 10}, {40, 10}, {16, 34}}}}},
    {"SlopedLeftEdge", {{{{16, 10}, {40, 10}, {40, 34}}}}},
    {"ApexAboveBottomEdge", {{{{28, 8}, {42, 36}, {14, 36}}}}},
    {"ApexBelowTopEdge", {{{{14, 8}, {42, 8}, {28, 36}}}}},
};

struct Path {
    const char* name;
    bool pretransformed;
    Viewport viewport;
};

const Path kPaths[] = {
    {"Pretransformed", true, {0, 0, 64, 64, 0.0f, 1.0f}},
    {"Projected", false, {0, 0, 64, 64, 0.0f, 1.0f}},
    {"ProjectedInViewport", false, {12, 6, 32, 32, 0.0f, 1.0f}},
};

// x and y pass unscaled into clip space and w is the view depth, so every position below is exact.
const glm::mat4 kProjection = glm::frustumLH_ZO(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 100.0f);

glm::vec2 toScreen(glm::vec3 point, const Viewport& viewport) {
    const glm::vec4 clip = kProjection * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<float>(viewport.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport.width),
            static_cast<float>(viewport.y) + (1.0f - ndc.y) * 0.5f * static_cast<float>(viewport.height)};
}

// The view-space point at this depth that Direct3D projects onto the screen position.
glm::vec3 unproject(glm::ivec2 screen, float depth, const Viewport& viewport) {
    const float x = static_cast<float>(screen.x - static_cast<int>(viewport.x)) * 2.0f /
                        static_cast<float>(viewport.width) -
                    1.0f;
    const float y = 1.0f - static_cast<float>(screen.y - static_cast<int>(viewport.y)) * 2.0f /
                               static_cast<float>(viewport.height);
    return {x * depth, y * depth, depth};
}

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

void PrintTo(const Path& path, std::ostream* out) {
    *out << path.name;
}

class GLFillRuleTest : public GLDeviceTest, public ::testing::WithParamInterface<std::tuple<Shape, Path>> {
protected:
    void drawPretransformed(const Shape& shape) {
        begin2D();
        std::vector<Vertex2D> vertices;
        for (const Triangle& t : shape.triangles) {
            for (glm::ivec2 p : t) {
                vertices.push_back(
                    {static_cast<float>(p.x), static_cast<float>(p.y), 1.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f});
            }
        }
        ASSERT_EQ(device().drawPrimitiveUP(D3DPT_TRIANGLELIST,
                                           static_cast<std::uint32_t>(shape.triangles.size()),
                                           vertices.data(), sizeof(Vertex2D)),
                  D3D_OK);
    }

    void drawProjected(const Shape& shape, const Viewport& viewport) {
        begin3D(glm::mat4(1.0f), kProjection, glm::mat4(1.0f));
        ASSERT_EQ(device().setViewport(viewport), D3D_OK);
        std::vector<Vertex3D> vertices;
        for (const Triangle& t : shape.triangles) {
            for (std::size_t i = 0; i < t.size(); ++i) {
                // Depths differ within a triangle, so the divide by w matters.
                const glm::vec3 point = unproject(t[i], i == 1 ? 4.0f : 2.0f, viewport);
                ASSERT_EQ(toScreen(point, viewport), glm::vec2(t[i]))
                    << "not exact: " << t[i].x << ", " << t[i].y;
                vertices.push_back({point.x, point.y, point.z, 0.0f, 0.0f, -1.0f, 0xFFFFFFFF, 0.0f, 0.0f});
            }
        }
        draw(vertices);
    }
};

TEST_P(GLFillRuleTest, CoversCentresOnTopAndLeftEdgesOnly) {
    const auto& [shape, path] = GetParam();
    if (path.pretransformed) {
        drawPretransformed(shape);
    } else {
        drawProjected(shape, path.viewport);
    }
    end();
    int wrong = 0;
    std::ostringstream where;
    for (int y = 0; y < static_cast<int>(kHeight); ++y) {
        for (int x = 0; x < static_cast<int>(kWidth); ++x) {
            bool expected = false;
            for (const Triangle& t : shape.triangles) {
                expected = expected || covers(t, {x, y});
            }
            if (pixel(x, y) != (expected ? 0xFFFFFFFFu : 0xFF000000u) && ++wrong <= 8) {
                where << " (" << x << ", " << y << (expected ? " empty)" : " drawn)");
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "wrong pixels:" << where.str();
}

INSTANTIATE_TEST_SUITE_P(EdgesOnCentres, GLFillRuleTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kPaths)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The reference rule itself on a square from (2, 3) to (6, 7): top and left rows in, the others out.
TEST(TopLeftRuleTest, KeepsTopAndLeftEdgesOfASquare) {
    const Triangle upper{{{2, 3}, {6, 3}, {2, 7}}}, lower{{{6, 3}, {6, 7}, {2, 7}}};
    const auto inside = [&](int x, int y) { return covers(upper, {x, y}) || covers(lower, {x, y}); };
    EXPECT_TRUE(inside(2, 3));
    EXPECT_TRUE(inside(5, 6));
    EXPECT_FALSE(inside(6, 4));
    EXPECT_FALSE(inside(3, 7));
    EXPECT_FALSE(inside(1, 4));
    EXPECT_FALSE(inside(3, 2));
    EXPECT_NE(covers(upper, {4, 5}), covers(lower, {4, 5})) << "a shared diagonal belongs to one side";
}

} // namespace
} // namespace platform::gfx::testing
