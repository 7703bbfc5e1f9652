// The 3D batch and the frame object on the recording device: the 3D states and matrices it sends,
// the setters that flush, the depth clear after each panel, the switch back to 2D, and the order
// in which a frame ends.
#include "engine/game/Graphics3D.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "platform/gfx/DeviceCall.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/CapturingBatch.h"

#include <gtest/gtest.h>

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::game::Graphics3D;
using vx::test::CapturingBatch;
using Texts = std::vector<std::string>;
using Matrix = std::array<float, 16>;

// Reading the texts also empties the device's record, so a second take sees only the calls made
// after the first. The tests below lean on this to look at one flush at a time.
Texts take(RecordingDevice& device) {
    Texts texts = device.callTexts();
    device.clearCalls();
    return texts;
}

// The matrix the last SetTransform of that kind sent, in Direct3D's memory order.
std::optional<Matrix> sentTransform(const RecordingDevice& device, TransformState state) {
    // A later match overwrites an earlier one, so the last transform of that kind wins. The result
    // stays empty when none was sent, and the tests use that to prove a matrix was left out.
    std::optional<Matrix> sent;
    for (const RecordedCall& call : device.calls()) {
        if (call.op == DeviceOp::SetTransform && call.args[0] == state) {
            Matrix matrix;
            // The matrix is copied out of the call's recorded payload, 64 bytes as sixteen floats.
            // This relies on a SetTransform call carrying at least that many bytes, as nothing
            // here checks the length.
            std::memcpy(matrix.data(), call.data.data(), sizeof matrix);
            sent = matrix;
        }
    }
    return sent;
}

void expectMatrix(const std::optional<Matrix>& sent, const Matrix& expected, const char* what) {
    // A fatal assertion leaves only this helper, which is enough to keep the loop from reading an
    // empty optional. The calling test carries on with its next check.
    ASSERT_TRUE(sent) << what;
    for (std::size_t i = 0; i < 16; ++i) {
        // The tolerance is absolute up to 1 and relative above it. An expected 0 or 1 may be off
        // by 0.00001, while the stage projection's entry near -100.33 may be off by about 0.001,
        // since a float holds fewer decimals there.
        EXPECT_NEAR((*sent)[i], expected[i], 1e-5f * std::max(1.0f, std::abs(expected[i])))
            << what << " [" << i << "]";
    }
}

void addTriangle(Graphics3D& graphics) {
    // The corners enclose a real area, with edges (1, 0, 0) and (0, 1, 0), so the triangle is not
    // dropped as degenerate and leaves one record pending for the next flush.
    graphics.fillTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0xFFFFFFFF);
}

std::size_t countStarting(const Texts& texts, const std::string& prefix) {
    // Matching on a prefix lets callers ignore arguments they don't care about:
    // "SetTransform(VIEW" counts view matrices whatever they hold, while "SetFVF(0x152)" pins the
    // value too.
    return std::count_if(texts.begin(), texts.end(),
                         [&](const std::string& text) { return text.starts_with(prefix); });
}

TEST(Graphics3DTest, CameraAndProjectionAreTheLeftHandedLookAtAndPerspective) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        Graphics3D& graphics = batch.graphics3D();
        // Something has to be pending, because the matrices travel with a flush that draws; the
        // setters by themselves send nothing.
        addTriangle(graphics);
        graphics.flush();
        // The vertical scale is the cotangent of half the field of view. The default field is a
        // quarter of pi, so the half angle is pi / 8 and ys is about 2.414; times 600 / 800 the
        // horizontal scale is about 1.811.
        const float ys = 1.0f / std::tan(std::numbers::pi_v<float> / 8);
        // Depth scale is far / (far - near). With the default planes at 1 and 1000 that is 1000 /
        // 999, and the translation term is -q times near, which here is just -q.
        const float q = 1000.0f / 999.0f;
        // Defaults: looking from the origin along +z; aspect 0 is the viewport's 600 / 800.
        expectMatrix(sentTransform(batch.device(), D3DTS_VIEW),
                     {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "default view");
        expectMatrix(sentTransform(batch.device(), D3DTS_PROJECTION),
                     {ys * 0.75f, 0, 0, 0, 0, ys, 0, 0, 0, 0, q, 1, 0, 0, -q, 0}, "default projection");
        expectMatrix(sentTransform(batch.device(), D3DTS_WORLD),
                     {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "world");

        // Looking along +x from (5, 2, 3): x axis (0, 0, -1), y (0, 1, 0), z (1, 0, 0).
        batch.device().clearCalls();
        // The last row of the view matrix is the negated dot product of each axis with the eye.
        // For the eye (5, 2, 3) that gives 3 along x, -2 along y and -5 along z, the 3, -2, -5
        // expected below.
        graphics.setCamera({5, 2, 3}, {15, 2, 3});
        // An aspect given as 1 replaces the viewport's ratio, so both scales come out as the same
        // ys60, about 1.732.
        graphics.setProjection(std::numbers::pi_v<float> / 3, 1.0f, 100.0f, 30000.0f);
        addTriangle(graphics);
        graphics.flush();
        const float ys60 = 1.0f / std::tan(std::numbers::pi_v<float> / 6);
        // With planes at 100 and 30000 the depth scale is about 1.00334, and multiplying by the
        // near plane gives a translation of about -100.33. A near plane other than 1 shows that
        // the factor is really applied.
        const float q2 = 30000.0f / 29900.0f;
        expectMatrix(sentTransform(batch.device(), D3DTS_VIEW),
                     {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 3, -2, -5, 1}, "view along +x");
        expectMatrix(sentTransform(batch.device(), D3DTS_PROJECTION),
                     {ys60, 0, 0, 0, 0, ys60, 0, 0, 0, 0, q2, 1, 0, 0, -q2 * 100.0f, 0}, "stage projection");
        EXPECT_FALSE(sentTransform(batch.device(), D3DTS_WORLD))
            << "the world matrix went with the first flush";

        // Unchanged matrices are not sent again.
        batch.device().clearCalls();
        addTriangle(graphics);
        graphics.flush();
        EXPECT_EQ(countStarting(batch.device().callTexts(), "SetTransform"), 0u);
    });
}

TEST(Graphics3DTest, StatesGoToTheDeviceAtTheFlushAndOnlyWhenTheyDiffer) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        Graphics3D& graphics = batch.graphics3D();
        // The defaults equal the device manager's: nothing but the format and the matrices goes.
        addTriangle(graphics);
        // This first flush brings the device to the 3D format and sends the matrices, so the later
        // take holds only what the setters below cause.
        graphics.flush();
        Texts sent = take(batch.device());
        // 0x152 is position, normal, diffuse colour and one set of texture coordinates, the layout
        // of the 36-byte 3D vertex.
        EXPECT_EQ(countStarting(sent, "SetRenderState"), 0u);
        EXPECT_EQ(countStarting(sent, "SetSamplerState"), 0u);
        EXPECT_EQ(countStarting(sent, "SetFVF(0x152)"), 1u);

        // A stage's settings, sent once at the next flush.
        graphics.setLighting(true);
        graphics.setCullMode(D3DCULL_CCW);
        graphics.setFogEnabled(true);
        graphics.setFogColor(0xFF8090A0);
        graphics.setFogRange(800.0f, 4000.0f);
        graphics.setAmbient(0xFF404040);
        graphics.setAddressMode(D3DTADDRESS_MIRROR);
        graphics.setZEnabled(false);
        EXPECT_EQ(take(batch.device()), Texts{}) << "setters tell the device nothing";
        addTriangle(graphics);
        graphics.flush();
        sent = take(batch.device());
        // These are whole call texts, compared exactly. One address mode becomes two sampler
        // calls, for U and V, and one fog range becomes FOGSTART and FOGEND; mirror is 2 and
        // counter-clockwise culling is 3 in Direct3D's numbering.
        for (const char* expected : {"SetSamplerState(0, ADDRESSU, 2)", "SetSamplerState(0, ADDRESSV, 2)",
                                     "SetRenderState(FOGENABLE, 1)", "SetRenderState(FOGCOLOR, 0xFF8090A0)",
                                     "SetRenderState(FOGSTART, 800)", "SetRenderState(FOGEND, 4000)",
                                     "SetRenderState(LIGHTING, 1)", "SetRenderState(ZENABLE, 0)",
                                     "SetRenderState(CULLMODE, 3)", "SetRenderState(AMBIENT, 0xFF404040)"}) {
            EXPECT_EQ(std::count(sent.begin(), sent.end(), expected), 1) << expected;
        }
        EXPECT_EQ(countStarting(sent, "SetFVF"), 0u) << "the device still holds the 3D format";
    });
}

TEST(Graphics3DTest, SettersFlushOnlyWhenTheValueChanges) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        Graphics3D& graphics = batch.graphics3D();
        struct Setter {
            const char* name;
            std::function<void()> same;
            std::function<void()> changed;
        };
        // In each pair, the first call repeats the default and the second moves away from it. The
        // fog range and projection pairs change just one number, far and near respectively, so a
        // comparison that skipped that argument would be caught.
        const Setter setters[] = {
            {"fog", [&] { graphics.setFogEnabled(false); }, [&] { graphics.setFogEnabled(true); }},
            {"fog colour", [&] { graphics.setFogColor(0xFFFFFFFF); },
             [&] { graphics.setFogColor(0xFF000000); }},
            {"fog range", [&] { graphics.setFogRange(0, 0); }, [&] { graphics.setFogRange(0, 100); }},
            {"lighting", [&] { graphics.setLighting(false); }, [&] { graphics.setLighting(true); }},
            {"z test", [&] { graphics.setZEnabled(true); }, [&] { graphics.setZEnabled(false); }},
            {"ambient", [&] { graphics.setAmbient(0); }, [&] { graphics.setAmbient(0xFF101010); }},
            {"cull mode", [&] { graphics.setCullMode(D3DCULL_NONE); },
             [&] { graphics.setCullMode(D3DCULL_CW); }},
            {"address mode", [&] { graphics.setAddressMode(D3DTADDRESS_BORDER); },
             [&] { graphics.setAddressMode(D3DTADDRESS_WRAP); }},
            {"projection", [&] { graphics.setProjection(std::numbers::pi_v<float> / 4, 0, 1, 1000); },
             [&] { graphics.setProjection(std::numbers::pi_v<float> / 4, 0, 100, 1000); }},
        };
        for (const Setter& setter : setters) {
            // The change at the end of each pass empties the batch, so each setter starts from
            // exactly one pending triangle. If a flush were missed, the next setter's count would
            // be wrong as well.
            addTriangle(graphics);
            setter.same();
            EXPECT_EQ(graphics.records().size(), 1u) << setter.name << " unchanged";
            setter.changed();
            EXPECT_TRUE(graphics.records().empty()) << setter.name << " changed";
        }
        addTriangle(graphics);
        // This really moves the eye away from the default origin, so the record that stays pending
        // shows that even a changed camera leaves the batch alone.
        graphics.setCamera({0, 0, -100}, {0, 0, 0});
        EXPECT_EQ(graphics.records().size(), 1u) << "the camera never flushes";
    });
}

TEST(Graphics3DTest, TrianglesTakeTheNormalOfTheirWindingAndDegenerateOnesAreDropped) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        Graphics3D& graphics = batch.graphics3D();
        // Two ways to have no area: the first triangle repeats a corner, the second has its three
        // corners on one line. Both give a zero cross product, which has no direction to normalise
        // into a normal.
        graphics.fillTriangle({0, 0, 5}, {0, 0, 5}, {1, 2, 5}, 0xFFFFFFFF);
        graphics.fillTriangle({0, 0, 5}, {1, 1, 5}, {2, 2, 5}, 0xFFFFFFFF);
        EXPECT_TRUE(batch.take3D().empty());
        graphics.fillTriangle({0, 0, 0}, {0, 3, 0}, {4, 3, 0}, 0xFF102030);
        const auto records = batch.take3D();
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(records[0].vertices.size(), 3u);
        for (const vx::game::Vertex3D& vertex : records[0].vertices) {
            // cross((0, 3, 0), (4, 0, 0)) = (0, 0, -12)
            EXPECT_EQ(vertex.nx, 0.0f);
            EXPECT_EQ(vertex.ny, 0.0f);
            EXPECT_EQ(vertex.nz, -1.0f);
            EXPECT_EQ(vertex.color, 0xFF102030u);
            EXPECT_EQ(vertex.u, 0.0f);
        }
        // The third corner keeps its place, so the vertices are stored in the order given and the
        // winding is not rearranged to suit the normal.
        EXPECT_EQ(records[0].vertices[2].x, 4.0f);
    });
}

TEST(Graphics3DTest, EveryPanelEndClearsTheDepthBufferAndDirtiesTheCameraAfterADraw) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        Graphics3D& graphics = batch.graphics3D();
        // With an empty batch the depth clear still goes out. Flag 2 is Direct3D's depth buffer
        // bit, and 1 is the farthest depth, so whatever is drawn next passes against an empty
        // buffer.
        graphics.flushWithEffects();
        EXPECT_EQ(take(batch.device()), (Texts{"Clear(2, 0x0, 1, 0)"}))
            << "nothing drawn: no scene, no states";
        addTriangle(graphics);
        graphics.flushWithEffects();
        Texts sent = take(batch.device());
        // The clear has to come after the draw; sent earlier, it would leave this panel's depths
        // in place to hide parts of the next one.
        EXPECT_EQ(sent.back(), "Clear(2, 0x0, 1, 0)");
        EXPECT_EQ(sent.front(), "BeginScene()");
        // After drawing, the next flush sends view and projection again.
        addTriangle(graphics);
        graphics.flushWithEffects();
        sent = take(batch.device());
        // The camera was not touched in between, so only the draw before the clear can have marked
        // view and projection as due again. The world matrix is not part of that and stays as
        // first sent.
        EXPECT_EQ(countStarting(sent, "SetTransform(VIEW"), 1u);
        EXPECT_EQ(countStarting(sent, "SetTransform(PROJECTION"), 1u);
        EXPECT_EQ(countStarting(sent, "SetTransform(WORLD"), 0u);
    });
}

TEST(Graphics3DTest, TwoDimensionalDrawingAfterThreeDimensionalPutsThe2DStatesBack) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        Graphics3D& graphics3D = batch.graphics3D();
        // Lighting, culling, fog and addressing are all moved away from what 2D needs, so each one
        // must show up as a call on the way back.
        graphics3D.setLighting(true);
        graphics3D.setCullMode(D3DCULL_CCW);
        graphics3D.setFogEnabled(true);
        graphics3D.setAddressMode(D3DTADDRESS_WRAP);
        addTriangle(graphics3D);
        graphics3D.flush();
        batch.graphics().fillRect(0xFFFFFFFF, 0, 0, 10, 10);
        // Cleared after the rectangle is queued and before the flush, so the record starts with
        // the very first call of the switch.
        batch.device().clearCalls();
        batch.graphics().flush();
        const Texts sent = take(batch.device());
        // The order is checked as well as the values. 0x144 is the format of already transformed
        // vertices with colour and texture coordinates, address mode 4 is border and cull mode 1
        // is none.
        const Texts expected{"SetRenderState(ZENABLE, 0)",      "SetFVF(0x144)",
                             "SetSamplerState(0, ADDRESSU, 4)", "SetSamplerState(0, ADDRESSV, 4)",
                             "SetRenderState(FOGENABLE, 0)",    "SetRenderState(LIGHTING, 0)",
                             "SetRenderState(CULLMODE, 1)"};
        // The draw follows the states, so more calls than these are fine. Fewer must stop the test
        // here, because the range built next would run past the end.
        ASSERT_GE(sent.size(), expected.size());
        EXPECT_EQ(Texts(sent.begin(), sent.begin() + expected.size()), expected);
        // Back in 2D, a second flush sends no states.
        batch.graphics().fillRect(0xFFFFFFFF, 0, 0, 10, 10);
        batch.graphics().flush();
        EXPECT_EQ(countStarting(take(batch.device()), "SetRenderState"), 0u);
    });
}

TEST(Graphics3DTest, AFrameEndsWithTheThreeDimensionalBatchThenTheTwoDimensionalThenTheScene) {
    vx::test::expectInFreshProcess([] {
        CapturingBatch batch;
        vx::SharedPtr<vx::game::GraphicDevice> frame =
            vx::game::GraphicManager::instance().createGraphicDevice();
        EXPECT_EQ(take(batch.device()), (Texts{"SetFVF(0x144)"})) << "the 2D batch selects its format";
        // The rectangle is queued before the triangle on purpose: the draws below come out the
        // other way round, so the order belongs to the end of the frame and not to the order of
        // drawing.
        frame->graphics2D().fillRect(0xFFFFFFFF, 0, 0, 10, 10);
        addTriangle(frame->graphics3D());
        // Letting go of the frame object is what ends the frame. Both batches are still pending up
        // to here, and the flushes and EndScene come from its destruction.
        frame.reset();
        Texts draws;
        for (const std::string& text : take(batch.device())) {
            // State, matrix and texture calls are left out, which keeps the expected list to the
            // order of formats, draws and scene calls.
            if (text.starts_with("Draw") || text.starts_with("SetFVF") || text.ends_with("Scene()")) {
                draws.push_back(text);
            }
        }
        // The arguments are primitive type, primitive count and vertex size: one triangle as a
        // list (4) of 36-byte vertices, then the rectangle as a strip (5) of two triangles with
        // 28-byte vertices. One BeginScene serves both.
        EXPECT_EQ(draws, (Texts{"BeginScene()", "SetFVF(0x152)", "DrawPrimitiveUP(4, 1, 36)", "SetFVF(0x144)",
                                "DrawPrimitiveUP(5, 2, 28)", "EndScene()"}));
    });
}

} // namespace
