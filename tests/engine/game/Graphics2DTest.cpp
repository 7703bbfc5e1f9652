// The 2D batch on the recording device: how calls merge into draw records, what reaches
// DrawPrimitiveUP, the tint, the bounds of the batch, and the shapes of Graphics2D.
#include "engine/game/Graphics2D.h"
#include "engine/core/MakeShared.h"
#include "platform/gfx/DeviceCall.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/CapturingBatch.h"
#include "tests/support/engine/FilledTexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::game::Vertex2D;
using vx::test::CapturingBatch;
using Ids = std::vector<int>;

// A vertex known by its id, kept in x.
Vertex2D vertex(int id, std::uint32_t color = 0xFFFFFFFF) {
    // All vertices of the fixtures share y 0, z 1 and rhw 1, so x alone tells them apart. Ids here
    // stay at or below 4096, which a float holds exactly, so the way back to int loses nothing.
    return Vertex2D{static_cast<float>(id), 0.0f, 1.0f, 1.0f, color, 0.0f, 0.0f};
}

// Ids run from first to first + count - 1, so vertices(4, 4) gives 4, 5, 6, 7. When each call of a
// case has its own range, the ids of a merged draw show which call a vertex came from and in what
// order it was copied.
std::vector<Vertex2D> vertices(int first, int count) {
    std::vector<Vertex2D> run;
    for (int id = first; id < first + count; ++id) {
        run.push_back(vertex(id));
    }
    return run;
}

struct Draw {
    std::uint32_t type;
    std::uint32_t primitives;
    Ids ids;
    // Comparing ids as well as type and count lets a merge with the right number of triangles but
    // the wrong vertex order fail.
    bool operator==(const Draw&) const = default;
};

// GoogleTest prints the operands of a failed EXPECT_EQ through this operator; without it a
// mismatch would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const Draw& draw) {
    out << "{type " << draw.type << ", " << draw.primitives << " primitives, ids";
    for (int id : draw.ids) {
        out << ' ' << id;
    }
    return out << '}';
}

std::vector<Vertex2D> verticesOf(const RecordedCall& call) {
    // The recorded payload is plain bytes, so its length is divided by the vertex size and the
    // content copied into real Vertex2D objects instead of being read through a cast pointer.
    std::vector<Vertex2D> drawn(call.data.size() / sizeof(Vertex2D));
    std::memcpy(drawn.data(), call.data.data(), drawn.size() * sizeof(Vertex2D));
    return drawn;
}

// The DrawPrimitiveUP calls since the last take.
std::vector<Draw> takeDraws(RecordingDevice& device) {
    std::vector<Draw> draws;
    for (const RecordedCall& call : device.calls()) {
        if (call.op != DeviceOp::DrawPrimitiveUP) {
            continue;
        }
        // The arguments of a recorded DrawPrimitiveUP are primitive type, primitive count and
        // vertex stride. The stride has to equal sizeof(Vertex2D), or the split into vertices
        // below would cut the data at the wrong places.
        EXPECT_EQ(call.args[2], sizeof(Vertex2D));
        Draw draw{static_cast<std::uint32_t>(call.args[0]), static_cast<std::uint32_t>(call.args[1]), {}};
        for (const Vertex2D& drawn : verticesOf(call)) {
            draw.ids.push_back(static_cast<int>(drawn.x));
        }
        draws.push_back(draw);
    }
    // This drops every recorded call, not just the draws, so a caller that also wants state
    // changes must read them before taking the draws.
    device.clearCalls();
    return draws;
}

// One addVertices: texture 0 none, 1 or 2 one of two textures; vertex ids from first on.
struct Call {
    // Used directly as the index into the test's texture array, where entry 0 is an empty pointer.
    int texture;
    std::uint32_t type;
    int first;
    int count;
    std::uint32_t blend = 0;
};

struct MergeCase {
    const char* name;
    std::vector<Call> calls;
    std::vector<Draw> draws;
};

constexpr std::uint32_t list = D3DPT_TRIANGLELIST;
constexpr std::uint32_t strip = D3DPT_TRIANGLESTRIP;
constexpr std::uint32_t fan = D3DPT_TRIANGLEFAN;

// A merged quad is rewritten from strip to list order: strip 0 1 2 3 becomes triangles 0 1 2 and 3
// 2 1, which keeps the winding of both. A lone quad stays a strip of 2 primitives until something
// joins it, which is why the cases that open a new record expect strip and the merging ones expect
// list. Incomplete triangles are cut before merging: a list call of ids 0 to 3 adds only 0 1 2, so
// the next call's 4 5 6 follows directly.
const MergeCase mergeCases[] = {
    {"two quads of one texture become one list of 4 triangles",
     {{1, strip, 0, 4}, {1, strip, 4, 4}},
     {{list, 4, {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}}}},
    {"three quads become 6 triangles of 18 vertices",
     {{1, strip, 0, 4}, {1, strip, 4, 4}, {1, strip, 8, 4}},
     {{list, 6, {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9}}}},
    {"a quad after a list joins as six vertices",
     {{1, list, 0, 3}, {1, strip, 3, 4}},
     {{list, 3, {0, 1, 2, 3, 4, 5, 6, 5, 4}}}},
    {"a list after a quad turns the quad into a list first",
     {{1, strip, 0, 4}, {1, list, 4, 6}},
     {{list, 4, {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 8, 9}}}},
    {"lists join lists", {{0, list, 0, 3}, {0, list, 3, 3}}, {{list, 2, {0, 1, 2, 3, 4, 5}}}},
    {"another texture opens a record",
     {{1, strip, 0, 4}, {2, strip, 4, 4}},
     {{strip, 2, {0, 1, 2, 3}}, {strip, 2, {4, 5, 6, 7}}}},
    {"untextured after textured opens a record",
     {{1, list, 0, 3}, {0, list, 3, 3}},
     {{list, 1, {0, 1, 2}}, {list, 1, {3, 4, 5}}}},
    {"another blend mode opens a record",
     {{1, strip, 0, 4}, {1, strip, 4, 4, 1}},
     {{strip, 2, {0, 1, 2, 3}}, {strip, 2, {4, 5, 6, 7}}}},
    {"a 3-vertex strip is a one-triangle list and joins a list",
     {{1, list, 0, 3}, {1, strip, 3, 3}},
     {{list, 2, {0, 1, 2, 3, 4, 5}}}},
    {"a 3-vertex fan is a one-triangle list", {{1, fan, 0, 3}}, {{list, 1, {0, 1, 2}}}},
    {"longer strips and fans keep their own records",
     {{1, list, 0, 3}, {1, strip, 3, 5}, {1, fan, 8, 4}, {1, strip, 12, 4}},
     {{list, 1, {0, 1, 2}},
      {strip, 3, {3, 4, 5, 6, 7}},
      {fan, 2, {8, 9, 10, 11}},
      {strip, 2, {12, 13, 14, 15}}}},
    {"a quad after a longer strip opens a record",
     {{1, strip, 0, 5}, {1, strip, 5, 4}},
     {{strip, 3, {0, 1, 2, 3, 4}}, {strip, 2, {5, 6, 7, 8}}}},
    {"calls without a triangle are ignored",
     {{1, strip, 0, 2}, {1, list, 2, 2}, {1, fan, 4, 1}, {1, 1, 5, 3}, {1, list, 8, 3}},
     {{list, 1, {8, 9, 10}}}},
    {"a list uses only its whole triangles",
     {{1, list, 0, 4}, {1, list, 4, 3}},
     {{list, 2, {0, 1, 2, 4, 5, 6}}}},
};

TEST(Graphics2DTest, CallsMergeIntoDrawRecords) {
    vx::test::expectInFreshProcess([] {
        // One batch serves all the cases, in table order. The flush at the end of each empties it,
        // so no case can merge with the last record of the one before.
        CapturingBatch batch;
        const vx::SharedPtr<vx::game::Texture> textures[] = {
            {}, vx::makeShared<vx::test::FilledTexture>(4, 4), vx::makeShared<vx::test::FilledTexture>(4, 4)};
        vx::game::Graphics2D& graphics = batch.graphics();
        for (const MergeCase& test : mergeCases) {
            for (const Call& call : test.calls) {
                const std::vector<Vertex2D> run = vertices(call.first, call.count);
                // Set for each call, also when it is 0, so that the case using blend mode 1 does
                // not pass it on to the next.
                graphics.blendMode = call.blend;
                graphics.addVertices(textures[call.texture], call.type, run.data(),
                                     static_cast<std::uint32_t>(run.size()));
            }
            // Draws made while the calls were still being added are thrown away here. If the batch
            // flushed early instead of collecting records, those draws would be missing from the
            // comparison and the case would fail.
            batch.device().clearCalls();
            graphics.flush();
            EXPECT_EQ(takeDraws(batch.device()), test.draws) << test.name;
        }
    });
}

TEST(Graphics2DTest, RecordsSwitchTexturesAndBlendModesOnlyWhereTheyDiffer) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        const auto first = vx::makeShared<vx::test::FilledTexture>(4, 4);
        const auto second = vx::makeShared<vx::test::FilledTexture>(4, 4);
        vx::game::Graphics2D& graphics = batch.graphics();
        // Five vertices serve every call, each of which takes a prefix: 4 as a fan make 2
        // triangles, 5 as a strip make 3, and 3 as a list make 1.
        const std::vector<Vertex2D> triangle = vertices(0, 5);
        // Different primitive types keep records apart while texture and blend stay.
        graphics.addVertices(first, fan, triangle.data(), 4);
        graphics.addVertices(first, strip, triangle.data(), 5);
        graphics.blendMode = 1;
        graphics.addVertices(first, list, triangle.data(), 3);
        graphics.addVertices(second, list, triangle.data(), 3);
        graphics.addVertices({}, list, triangle.data(), 3);
        batch.device().clearCalls();
        graphics.flush();
        const std::string firstId = std::to_string(first->deviceTexture()->id());
        const std::string secondId = std::to_string(second->deviceTexture()->id());
        // SRCBLEND stands for the whole blend switch, and the calls are kept in order. The strip
        // follows the fan with no SetTexture between them, the blend change brings no SetTexture,
        // the texture change brings no SRCBLEND, and drawing without a texture binds 0 rather than
        // keeping the second one.
        std::vector<std::string> switches;
        for (const std::string& text : batch.device().callTexts()) {
            if (text.starts_with("SetTexture(") || text.starts_with("SetRenderState(SRCBLEND") ||
                text.starts_with("DrawPrimitiveUP")) {
                switches.push_back(text);
            }
        }
        EXPECT_EQ(switches,
                  (std::vector<std::string>{"SetTexture(0, " + firstId + ")", "DrawPrimitiveUP(6, 2, 28)",
                                            "DrawPrimitiveUP(5, 3, 28)", "SetRenderState(SRCBLEND, 5)",
                                            "DrawPrimitiveUP(4, 1, 28)", "SetTexture(0, " + secondId + ")",
                                            "DrawPrimitiveUP(4, 1, 28)", "SetTexture(0, 0)",
                                            "DrawPrimitiveUP(4, 1, 28)"}));
        EXPECT_FALSE(graphics.flush()) << "an empty batch draws nothing";
    });
}

// The batch holds 4096 vertices, and the limit is checked against what a call would really add: 6
// for a quad that merges, 4 for one that opens a record. After 682 quads, 4092 + 6 is too much but
// 4092 + 4 fits exactly. A flush inside addVertices draws what was there before the new call is
// stored, so nothing is lost.
TEST(Graphics2DTest, ACallThatWouldOverflowTheBatchFlushesItFirst) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        const auto texture = vx::makeShared<vx::test::FilledTexture>(4, 4);
        vx::game::Graphics2D& graphics = batch.graphics();
        const std::vector<Vertex2D> quad = vertices(0, 4);
        // 682 merged quads fill 4092 places; the 683rd has no room to merge (it would need 6)
        // but fits as a record of its own; the 684th does not fit and flushes the batch.
        for (int i = 0; i < 684; ++i) {
            graphics.addVertices(texture, strip, quad.data(), 4);
            if (i == 682) {
                EXPECT_EQ(graphics.vertices().size(), 4096u);
                EXPECT_EQ(graphics.records().size(), 2u);
            }
        }
        // Only the 684th quad is left, because the flush it caused took the other 683 with it.
        EXPECT_EQ(graphics.vertices().size(), 4u);
        graphics.flush();
        const std::vector<Draw> draws = takeDraws(batch.device());
        // Two draws come from the flush on overflow and one from the explicit flush. The first
        // holds 682 quads of 2 triangles each, which makes 1364.
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[0].type, list);
        EXPECT_EQ(draws[0].primitives, 1364u);
        EXPECT_EQ(draws[1], (Draw{strip, 2, {0, 1, 2, 3}}));
        EXPECT_EQ(draws[2], (Draw{strip, 2, {0, 1, 2, 3}}));

        // Records run out only with the vertices: one-triangle calls fill both at once.
        const std::vector<Vertex2D> triangle = vertices(0, 3);
        for (int i = 0; i < 1366; ++i) {
            // Alternating blend modes stop the lists from merging, so each call costs a record.
            // 1365 calls take 4095 vertices; the 1366th would reach 4098, so it flushes 1365
            // records and remains alone.
            graphics.blendMode = i % 2;
            graphics.addVertices(texture, list, triangle.data(), 3);
        }
        EXPECT_EQ(graphics.records().size(), 1u);
        EXPECT_EQ(takeDraws(batch.device()).size(), 1365u);

        // A call of the whole batch size flushes what is there and fills the batch alone.
        const std::vector<Vertex2D> full = vertices(0, 4096);
        graphics.addVertices(texture, strip, full.data(), 4096);
        // The single draw is the triangle left over from the loop; the large strip is still
        // waiting. Its primitive count is 4096 - 2 = 4094.
        EXPECT_EQ(takeDraws(batch.device()).size(), 1u);
        ASSERT_EQ(graphics.records().size(), 1u);
        EXPECT_EQ(graphics.records()[0].primitiveCount, 4094u);
        EXPECT_EQ(graphics.vertices().size(), 4096u);
    });
}

TEST(Graphics2DDeathTest, ACallAboveTheBatchSizeIsRefused) {
    // The batch is built inside the lambda so that it exists only in the child process in which
    // EXPECT_DEATH runs the statement. 4097 is one vertex above the capacity, so even an empty
    // batch cannot take the call.
    const auto overfill = [] {
        CapturingBatch batch;
        const std::vector<Vertex2D> run = vertices(0, 4097);
        batch.graphics().addVertices({}, strip, run.data(), 4097);
    };
    EXPECT_DEATH(overfill(), "at most the batch's capacity");
}

// The tint is multiplied into the colors as vertices are added and is no part of the record, so
// two quads with different tints still merge into one list of 12. For channel 0x80 under tint
// 0x40, 128 * 64 / 255 is 32.1, giving 0x20. Alpha is multiplied too: 0x80 under 0xFF stays 0x80.
TEST(Graphics2DTest, TheTintMultipliesOnlyTheVerticesOfEachCall) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        vx::game::Graphics2D& graphics = batch.graphics();
        const std::vector<Vertex2D> quad{vertex(0), vertex(1, 0x80808080), vertex(2, 0x00FFFFFF),
                                         vertex(3, 0xFF000000)};
        graphics.addVertices({}, strip, quad.data(), 4);
        graphics.tint = 0xFF804020;
        graphics.addVertices({}, strip, quad.data(), 4);
        graphics.tint = 0xFFFFFFFF;
        const auto records = batch.take();
        ASSERT_EQ(records.size(), 1u);
        std::vector<std::uint32_t> colors;
        for (const Vertex2D& added : records[0].vertices) {
            colors.push_back(added.color);
        }
        EXPECT_EQ(colors, (std::vector<std::uint32_t>{
                              // untinted, and the copies of its s2 s1 stay so
                              0xFFFFFFFF, 0x80808080, 0x00FFFFFF, 0xFF000000, 0x00FFFFFF, 0x80808080,
                              // white takes the tint; others channel by channel, truncated
                              0xFF804020, 0x80402010, 0x00804020, 0xFF000000, 0x00804020, 0x80402010}));
    });
}

TEST(Graphics2DTest, FilledShapesAreUntexturedAndRectanglesCoverTheirPixels) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        vx::game::Graphics2D& graphics = batch.graphics();
        // The arguments after the color are x, y, width and height. Corners move by half a pixel
        // because Direct3D 9 puts pixel centers on whole coordinates: the left edge is 10 - 0.5 =
        // 9.5 and the right one 10 + 30 - 0.5 = 39.5.
        graphics.fillRect(0x80FF0000, 10.0f, 20.0f, 30.0f, 40.0f);
        graphics.fillTriangle(0xFF00FF00, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
        // An image without a texture adds nothing, so the count stays at 6 vertices for the
        // rectangle and 3 for the triangle.
        graphics.drawImage({}, false, 0.0f, 0.0f);
        const auto records = batch.take();
        ASSERT_EQ(records.size(), 1u) << "both untextured with blend 0: one list";
        EXPECT_EQ(records[0].texture, nullptr);
        // The third column is no coordinate but picks the color: 0 for the rectangle, 1 for the
        // triangle. The triangle's corners come through without the half-pixel shift.
        const float expected[][3] = {{9.5f, 19.5f, 0},  {39.5f, 19.5f, 0}, {9.5f, 59.5f, 0},
                                     {39.5f, 59.5f, 0}, {9.5f, 59.5f, 0},  {39.5f, 19.5f, 0},
                                     {1, 2, 1},         {3, 4, 1},         {5, 6, 1}};
        ASSERT_EQ(records[0].vertices.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const Vertex2D& drawn = records[0].vertices[i];
            EXPECT_EQ(drawn.x, expected[i][0]) << i;
            EXPECT_EQ(drawn.y, expected[i][1]) << i;
            EXPECT_EQ(drawn.color, expected[i][2] == 0 ? 0x80FF0000u : 0xFF00FF00u) << i;
            EXPECT_EQ(drawn.z, 1.0f);
            EXPECT_EQ(drawn.rhw, 1.0f);
        }
    });
}

TEST(Graphics2DTest, TheViewportFlushesWhenItChangesAndGoesWithEveryFlush) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        vx::game::Graphics2D& graphics = batch.graphics();
        const std::vector<Vertex2D> triangle = vertices(0, 3);
        graphics.addVertices({}, list, triangle.data(), 3);
        graphics.setViewport(0, 0, 800, 600);
        EXPECT_EQ(graphics.records().size(), 1u) << "the same viewport flushes nothing";
        // The waiting triangle belongs to the old viewport, so it has to be drawn before the new
        // one takes effect.
        graphics.setViewport(100, 50, 200, 100);
        EXPECT_TRUE(graphics.records().empty());
        graphics.addVertices({}, list, triangle.data(), 3);
        // The reset flushes the second triangle under the small viewport. The getter reports a
        // width of 800 afterwards although no SetViewport for it has been recorded, so the device
        // does not learn of the full size from the reset itself.
        graphics.resetViewport();
        std::vector<std::string> viewports;
        for (const std::string& text : batch.device().callTexts()) {
            if (text.starts_with("SetViewport") || text.starts_with("Draw")) {
                viewports.push_back(text);
            }
        }
        EXPECT_EQ(viewports,
                  (std::vector<std::string>{"DrawPrimitiveUP(4, 1, 28)", "SetViewport(100, 50, 200, 100)",
                                            "DrawPrimitiveUP(4, 1, 28)"}));
        EXPECT_EQ(graphics.viewport().width, 800u);
    });
}

} // namespace
