// What a stage puts into the 3D batch besides triangles, on the recording device: models drawn at
// once with the batch's states, lights enabled for the rest of the frame, and particle effects
// queued for the end of the panel, drawn between its triangles and the depth clear.
#include "engine/core/MakeShared.h"
#include "engine/game/Effect.h"
#include "engine/game/EffectManager.h"
#include "engine/game/FileModel.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/Light.h"
#include "platform/fx/test/RecordingRuntime.h"
#include "tests/engine/game/EffectFixtures.h"
#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/writers/VxmWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::gfx::D3DSAMP_MAGFILTER;
using platform::gfx::D3DSAMP_MINFILTER;
using platform::gfx::D3DSAMP_MIPFILTER;
using platform::gfx::D3DTEXF_POINT;
using platform::gfx::DeviceOp;
using platform::gfx::RecordedCall;
using platform::gfx::RecordingDevice;
using vx::SharedPtr;
using vx::game::DirectionalLight;
using vx::game::Effect;
using vx::game::EffectManager;
using vx::game::EffectPlayback;
using vx::game::GraphicDevice;
using vx::game::GraphicManager;
using vx::game::Graphics3D;
using vx::test::fxLog;
using vx::test::startingWith;
using vx::test::takeLog;
using Texts = std::vector<std::string>;

// ---- fixtures

// One triangle under one material.
vx::test::Bytes triangleModel() {
    // Each vertex is a position followed by a normal. The triangle lies at z 5 with its normals
    // along -z, facing a camera that looks along +z from the origin; the culling cases below
    // depend on this place.
    writers::VxmModel model;
    model.vertices = {{0, 0, 5, 0, 0, -1}, {1, 0, 5, 0, 0, -1}, {0, 1, 5, 0, 0, -1}};
    model.materials = {writers::VxmMaterial::matte(1, 1, 1)};
    model.indices = {{0, 1, 2}};
    return writers::VxmWriter::write(model);
}

// Material 0 in front of the default camera, material 1 far off to its side.
vx::test::Bytes splitModel() {
    // The two triangles are 100 units apart in x at the same depth, so a camera can have either in
    // view without the other. They share one vertex buffer, which is why a draw of one material
    // still names 6 vertices.
    writers::VxmModel model;
    model.vertices = {{0, 0, 5, 0, 0, -1},   {1, 0, 5, 0, 0, -1},   {0, 1, 5, 0, 0, -1},
                      {100, 0, 5, 0, 0, -1}, {101, 0, 5, 0, 0, -1}, {100, 1, 5, 0, 0, -1}};
    model.materials = {writers::VxmMaterial::matte(1, 1, 1), writers::VxmMaterial::matte(1, 0, 0)};
    model.indices = {{0, 1, 2}, {3, 4, 5}};
    return writers::VxmWriter::write(model);
}

// The head is taken by value: callers pass braced lists or temporaries, and the copy can be
// extended and returned without touching theirs.
Texts joined(Texts head, const Texts& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// With ours, effects are really rendered and end up as calls on the recording device. With
// recording, the effect runtime is replaced by one that writes its own calls to a log, which shows
// the handles and matrices it was given.
enum class Runtime { ours, recording };

// A fresh process on the recording device with the fixtures in "data.dat" and one frame open, as
// the main loop opens it for a drawn pass.
struct Scene {
    // The device belongs to the harness in inScene, so a Scene is usable only while that harness
    // lives.
    RecordingDevice& device;
    SharedPtr<GraphicDevice> frame;

    Graphics3D& graphics() { return frame->graphics3D(); }
    void nextFrame() {
        // The old frame is let go before the new one is made. Assigning directly would create the
        // new frame while the old one was still open, and the old one's end (its last draws,
        // lights off, EndScene) would come after the new one's start.
        frame.reset();
        frame = GraphicManager::instance().createGraphicDevice();
        device.clearCalls();
    }
    Texts take() {
        Texts texts = device.callTexts();
        device.clearCalls();
        return texts;
    }
};

void inScene(Runtime runtime, const std::function<void(Scene&)>& body) {
    vx::test::expectInFreshProcess([&] {
        // Declared before the harness so that it is destroyed after it, and the fixtures stay
        // readable for as long as the engine runs.
        const vx::test::ArchiveInWorkingDir archive(
            {{u"data/models/triangle.vxm1", triangleModel()},
             {u"data/models/split.vxm1", splitModel()},
             {u"data/effect/sparks.efk", vx::test::effectFile(vx::test::sparks())}});
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        harness.initialize();
        // This has to come before the body loads an effect, because the effect manager comes into
        // being at that point and should find the recording runtime in place.
        if (runtime == Runtime::recording) {
            platform::fx::installRecordingRuntime(fxLog());
        }
        Scene scene{*harness.recordingDevice(), GraphicManager::instance().createGraphicDevice()};
        scene.device.clearCalls();
        body(scene);
        // Ends the frame while harness and device are still there. A body that has already ended
        // it leaves an empty pointer, for which this does nothing.
        scene.frame.reset();
    });
}

// Only adds to the batch: one untextured triangle, which shows up later as DrawPrimitiveUP(4, 1,
// 36) when something flushes it.
void addTriangle(Graphics3D& graphics) {
    graphics.fillTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0xFFFFFFFF);
}

SharedPtr<vx::game::Model> loadModel() {
    // One empty texture pointer for the model's one material; the split model, with two materials,
    // gets two.
    const SharedPtr<vx::game::Texture> untextured[1];
    return vx::makeShared<vx::game::FileModel>(vx::WString(u"data/models/triangle.vxm1"), untextured, 1);
}

// A playback of the sparks, stepped once so that its particles are there to draw.
SharedPtr<EffectPlayback> playSparks(const SharedPtr<Effect>& effect) {
    SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
    playback->update();
    return playback;
}

// Constructing the effect also creates the effect manager if there is none yet. The last test
// relies on this to choose the moment at which the manager appears.
SharedPtr<Effect> loadSparks() {
    return vx::makeShared<Effect>(vx::WString(u"data/effect/sparks.efk"));
}

// Reads the state the device is left in, not the calls that led there, so it also holds for a
// filter that was set before the calls were last taken.
std::uint32_t filterOf(const RecordingDevice& device, platform::gfx::SamplerState state) {
    return device.state().samplerState(state);
}

// ---- models

TEST(Graphics3DSceneTest, AModelIsDrawnAtOnceAfterTheWaitingTrianglesUnderTheBatchsStates) {
    inScene(Runtime::ours, [](Scene& scene) {
        const SharedPtr<vx::game::Model> model = loadModel();
        Graphics3D& graphics = scene.graphics();
        graphics.setLighting(true);
        graphics.setAmbient(0xFF202020);
        graphics.setViewport(10, 20, 300, 200);
        // Anything recorded up to here is dropped, so the states expected below must be sent by
        // drawModel itself and not by the setters.
        scene.take();

        // A model alone: scene, 3D format, states, matrices and viewport come before it.
        graphics.drawModel(model);
        // These are prefixes: startingWith keeps the calls that begin with one of them, in
        // recorded order. DrawPrimitiveUP is among them so that a stray batch draw would be
        // noticed when the model is alone.
        const std::initializer_list<std::string_view> steps{
            "BeginScene",   "SetFVF",      "SetRenderState(LIGHTING", "SetRenderState(AMBIENT",
            "SetTransform", "SetViewport", "DrawPrimitiveUP",         "DrawIndexedPrimitive"};
        EXPECT_EQ(startingWith(scene.take(), steps),
                  (Texts{"BeginScene()", "SetFVF(0x152)", "SetRenderState(LIGHTING, 1)",
                         "SetRenderState(AMBIENT, 0xFF202020)", "SetTransform(WORLD)", "SetTransform(VIEW)",
                         "SetTransform(PROJECTION)", "SetViewport(10, 20, 300, 200)",
                         "DrawIndexedPrimitive(4, 0, 0, 3, 0, 1)"}));

        // Triangles waiting in the batch are drawn first; the states are on the device already.
        addTriangle(graphics);
        // Drawing a model flushes the batch first, which keeps the order in which the stage asked
        // for things. Scene, format, states, matrices and viewport are missing from the second
        // list because nothing changed them since the first model.
        graphics.drawModel(model);
        EXPECT_TRUE(graphics.records().empty());
        EXPECT_EQ(startingWith(scene.take(), steps),
                  (Texts{"DrawPrimitiveUP(4, 1, 36)", "DrawIndexedPrimitive(4, 0, 0, 3, 0, 1)"}));

        // The device holds the 3D setup now, so 2D drawing puts its own back.
        scene.frame->graphics2D().fillRect(0xFFFFFFFF, 0, 0, 10, 10);
        scene.frame->graphics2D().flush();
        EXPECT_EQ(startingWith(scene.take(), {"SetFVF", "Draw"}),
                  (Texts{"SetFVF(0x144)", "DrawPrimitiveUP(5, 2, 28)"}));
    });
}

// A model that cannot cover a pixel is not drawn, yet leaves the states a drawn one leaves.
TEST(Graphics3DSceneTest, AModelOutsideTheViewOrBeyondTheFarPlaneIsNotDrawn) {
    // The eye moves while the triangle stays. From x -20 it is 20 to 21 units aside at a depth of
    // 5, about 76 degrees off the axis and far outside the view; from x -2.5 it is partly in view
    // and must be drawn. Its depth of 5 lies beyond a far plane of 4 and within one of 6.
    struct Case {
        const char* name;
        glm::vec3 eye, target;
        float farPlane;
        bool drawn;
    };
    // The triangle spans (0..1, 0..1) at z 5.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 10}, 1000.0f, true},
        {"across the left edge", {-2.5f, 0, 0}, {-2.5f, 0, 10}, 1000.0f, true},
        {"off to the right", {-20, 0, 0}, {-20, 0, 10}, 1000.0f, false},
        {"above", {0, -20, 0}, {0, -20, 10}, 1000.0f, false},
        {"behind the camera", {0, 0, 0}, {0, 0, -10}, 1000.0f, false},
        {"beyond the far plane", {0, 0, 0}, {0, 0, 10}, 4.0f, false},
        {"just inside the far plane", {0, 0, 0}, {0, 0, 10}, 6.0f, true},
    };
    for (const Case& c : cases) {
        // Each case has a process of its own, so the states checked at the end cannot be left over
        // from the case before.
        inScene(Runtime::ours, [&c](Scene& scene) {
            const SharedPtr<vx::game::Model> model = loadModel();
            Graphics3D& graphics = scene.graphics();
            graphics.setCamera(c.eye, c.target);
            graphics.setProjection(std::numbers::pi_v<float> / 4, 0.0f, 1.0f, c.farPlane);
            // Flushing a triangle with blend mode 1 first puts the device into a state other than
            // the one a model leaves. Blend mode 0 afterwards therefore shows that drawModel set
            // it, even when it drew nothing.
            graphics.blendMode = 1;
            graphics.fillTriangle({0, 0, 5}, {1, 0, 5}, {0, 1, 5}, 0xFFFFFFFF);
            graphics.flush();
            scene.take();
            graphics.drawModel(model);
            const Texts sent = scene.take();
            const bool drew = std::find_if(sent.begin(), sent.end(), [](const std::string& text) {
                                  return text.starts_with("DrawIndexedPrimitive");
                              }) != sent.end();
            EXPECT_EQ(drew, c.drawn) << c.name;
            // These checks are the same for drawn and skipped models. Code that draws after a
            // model can thus count on one set of states, whether or not the camera saw the model.
            const platform::gfx::DeviceState& state = scene.device.state();
            EXPECT_EQ(GraphicManager::instance().renderStates().blendMode, 0u) << c.name;
            EXPECT_EQ(state.textures[0], nullptr) << c.name;
            EXPECT_EQ(state.renderState(platform::gfx::D3DRS_DIFFUSEMATERIALSOURCE),
                      platform::gfx::D3DMCS_COLOR1)
                << c.name;
            EXPECT_EQ(state.material.diffuse.r, 1.0f) << c.name;
        });
    }
}

// Visibility is decided for each material's triangles, not for the model as a whole. From the
// default camera only the triangle at x 0 can be seen, from x 100 only the one there, so either
// view gives a single draw; looking along -z from x 50 leaves both behind.
TEST(Graphics3DSceneTest, OnlyTheMaterialsOfAModelThatMayBeSeenAreDrawn) {
    inScene(Runtime::ours, [](Scene& scene) {
        const SharedPtr<vx::game::Texture> untextured[2];
        const SharedPtr<vx::game::Model> model =
            vx::makeShared<vx::game::FileModel>(vx::WString(u"data/models/split.vxm1"), untextured, 2);
        Graphics3D& graphics = scene.graphics();
        graphics.drawModel(model);
        EXPECT_EQ(startingWith(scene.take(), {"DrawIndexedPrimitive"}),
                  (Texts{"DrawIndexedPrimitive(4, 0, 0, 6, 0, 1)"}));
        graphics.setCamera({100, 0, 0}, {100, 0, 10});
        graphics.drawModel(model);
        EXPECT_EQ(startingWith(scene.take(), {"DrawIndexedPrimitive"}),
                  (Texts{"DrawIndexedPrimitive(4, 0, 0, 6, 0, 1)"}));
        graphics.setCamera({50, 0, 0}, {50, 0, -10});
        graphics.drawModel(model);
        EXPECT_EQ(startingWith(scene.take(), {"DrawIndexedPrimitive"}), Texts{}) << "both behind the camera";
    });
}

// ---- lights

TEST(Graphics3DSceneTest, ALightIsEnabledOnItsFirstAddAndSwitchedOffWhenTheFrameEnds) {
    inScene(Runtime::ours, [](Scene& scene) {
        const SharedPtr<vx::game::Light> sun = vx::makeShared<DirectionalLight>(0, -1, 1, 1, 1, 1, 1);
        const SharedPtr<vx::game::Light> fill =
            vx::makeShared<DirectionalLight>(1, 0, 0, 0.5f, 0.5f, 0.5f, 1);
        Graphics3D& graphics = scene.graphics();
        addTriangle(graphics);
        // Lights are device state that applies to whatever is drawn next, so a new light first
        // flushes the waiting triangles. Without that, the triangle added before the sun would be
        // lit by it.
        graphics.addLight(sun);
        const std::string sunId = std::to_string(sun->id());
        const std::string fillId = std::to_string(fill->id());
        // The triangle was drawn under the lights it was added with.
        EXPECT_EQ(
            startingWith(scene.device.callTexts(), {"Draw", "SetLight", "LightEnable"}),
            (Texts{"DrawPrimitiveUP(4, 1, 36)", "SetLight(" + sunId + ")", "LightEnable(" + sunId + ", 1)"}));
        // The pointers refer into the device's list of calls, so they are valid only until it is
        // cleared. That is why the texts above are read without taking them, and scene.take()
        // follows only after the comparison.
        const std::vector<const RecordedCall*> setLights = [&] {
            std::vector<const RecordedCall*> found;
            for (const RecordedCall& call : scene.device.calls()) {
                if (call.op == DeviceOp::SetLight) {
                    found.push_back(&call);
                }
            }
            return found;
        }();
        ASSERT_EQ(setLights.size(), 1u);
        const platform::gfx::Light expected = sun->getD3DLight();
        // The size is asserted first, so that memcmp cannot read past a shorter payload.
        ASSERT_EQ(setLights[0]->data.size(), sizeof expected);
        EXPECT_EQ(std::memcmp(setLights[0]->data.data(), &expected, sizeof expected), 0);
        scene.take();

        // Added again: nothing, not even a flush.
        addTriangle(graphics);
        graphics.addLight(sun);
        // The record still waiting shows that the repeated light was recognized before the flush,
        // so adding the same light for every object does not break up the batch.
        EXPECT_EQ(graphics.records().size(), 1u);
        EXPECT_EQ(scene.take(), Texts{});
        graphics.addLight(fill);
        // Adding the second light flushed the triangle left from the step before. The device lists
        // enabled lights in the order they were added, and the frame switches them off in that
        // order.
        EXPECT_EQ(scene.device.state().enabledLights, (std::vector<std::uint32_t>{sun->id(), fill->id()}));

        // The frame's end: the batch's last triangles, the lights off, the 2D batch, the scene.
        scene.take();
        // Both batches are left with something to draw when the frame ends. The 3D triangle has to
        // go out before the lights are switched off, and the 2D rectangle comes last so that it
        // lies over the 3D picture.
        addTriangle(graphics);
        scene.frame->graphics2D().fillRect(0xFFFFFFFF, 0, 0, 10, 10);
        scene.frame.reset();
        EXPECT_EQ(startingWith(scene.take(), {"Draw", "LightEnable", "EndScene"}),
                  (Texts{"DrawPrimitiveUP(4, 1, 36)", "LightEnable(" + sunId + ", 0)",
                         "LightEnable(" + fillId + ", 0)", "DrawPrimitiveUP(5, 2, 28)", "EndScene()"}));
        EXPECT_TRUE(scene.device.state().enabledLights.empty());

        // A new frame starts with no lights: the same light is enabled again.
        scene.nextFrame();
        // The light object and its id are the same as before; what was forgotten is the frame's
        // own list of enabled lights. If that list survived the frame, this add would be skipped
        // and the light would stay dark.
        scene.graphics().addLight(fill);
        EXPECT_EQ(startingWith(scene.take(), {"LightEnable"}), (Texts{"LightEnable(" + fillId + ", 1)"}));
    });
}

TEST(Graphics3DSceneTest, TheFrameHoldsItsLightsSoTheirIdsStayTakenUntilItEnds) {
    inScene(Runtime::ours, [](Scene& scene) {
        SharedPtr<vx::game::Light> light = vx::makeShared<DirectionalLight>(0, 0, 1, 1, 1, 1, 1);
        const std::uint32_t id = light->id();
        scene.graphics().addLight(light);
        scene.take();
        // The frame now has the only reference. If it kept just the number, the id would be free
        // here, a new light could get it, and the frame's end would switch off the wrong light.
        light.reset();
        // The light made here is a temporary that dies with the statement, so its id is free again
        // before the next check.
        EXPECT_NE(vx::makeShared<DirectionalLight>(0, 0, 1, 1, 1, 1, 1)->id(), id) << "still enabled";
        scene.frame.reset();
        // The whole list is compared: nothing was drawn, so there is no EndScene, only the light
        // being switched off. Letting go of the light afterwards frees the id, and the next light
        // made gets it.
        EXPECT_EQ(scene.take(), (Texts{"LightEnable(" + std::to_string(id) + ", 0)"}));
        EXPECT_EQ(vx::makeShared<DirectionalLight>(0, 0, 1, 1, 1, 1, 1)->id(), id);
    });
}

// ---- effects

// The calls before the effect renderer's pass, which starts by filling its vertex buffer.
Texts beforeThePass(const Texts& texts) {
    // If there is no Lock call, find_if returns the end and the whole list comes back, so a pass
    // that never ran would show up as extra calls in the comparison.
    return Texts(texts.begin(), std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
                     return text.starts_with("Lock");
                 }));
}

TEST(Graphics3DSceneTest, EffectsComeAfterThePanelsTrianglesThenThePointFiltersThenTheDepthClear) {
    inScene(Runtime::ours, [](Scene& scene) {
        const SharedPtr<Effect> effect = loadSparks();
        const SharedPtr<EffectPlayback> playback = playSparks(effect);
        // The prefix SetSamplerState(0, M covers the MAG, MIN and MIP filters of the first sampler
        // and leaves out its other settings.
        const std::initializer_list<std::string_view> drawing{"BeginScene", "Draw", "SetSamplerState(0, M",
                                                              "Clear"};
        const std::initializer_list<std::string_view> preparing{
            "BeginScene", "SetFVF", "SetRenderState(LIGHTING", "SetTransform", "SetViewport"};
        // The renderer switches to linear filters (2) and draws; the batch then sets all three
        // back to point (1) and clears depth only (flag 2), so the next panel is not hidden behind
        // this one. The order matters: with the clear before the effects, they would no longer be
        // covered by the panel's triangles.
        const Texts effectPass{"SetSamplerState(0, MAGFILTER, 2)",
                               "SetSamplerState(0, MINFILTER, 2)",
                               "DrawIndexedPrimitive(4, 0, 0, 16, 0, 8)",
                               "SetSamplerState(0, MAGFILTER, 1)",
                               "SetSamplerState(0, MINFILTER, 1)",
                               "SetSamplerState(0, MIPFILTER, 1)",
                               "Clear(2, 0x0, 1, 0)"};

        // After the panel's triangles.
        Graphics3D& graphics = scene.graphics();
        addTriangle(graphics);
        graphics.drawEffect(playback);
        graphics.flushWithEffects();
        EXPECT_EQ(startingWith(scene.take(), drawing),
                  joined({"BeginScene()", "DrawPrimitiveUP(4, 1, 36)"}, effectPass));

        // The next panel's effects alone: the effect renderer left its transforms, so they go again.
        graphics.drawEffect(playback);
        graphics.flushWithEffects();
        // Kept in a variable because two lists are checked against it: the preparation before the
        // pass and the pass itself.
        Texts calls = scene.take();
        EXPECT_EQ(startingWith(beforeThePass(calls), preparing),
                  (Texts{"SetTransform(VIEW)", "SetTransform(PROJECTION)"}));
        EXPECT_EQ(startingWith(calls, drawing), effectPass);

        // A frame whose first panel has effects alone: the scene, the 3D states and the viewport first.
        scene.nextFrame();
        // Lighting and viewport are only noted by the setters. With no triangle to trigger the
        // setup, the effect flush must send it all itself, or the effects would be drawn outside a
        // scene and in the wrong viewport.
        scene.graphics().setLighting(true);
        scene.graphics().setViewport(0, 0, 400, 300);
        scene.graphics().drawEffect(playback);
        scene.graphics().flushWithEffects();
        calls = scene.take();
        EXPECT_EQ(
            startingWith(beforeThePass(calls), preparing),
            (Texts{"BeginScene()", "SetFVF(0x152)", "SetRenderState(LIGHTING, 1)", "SetTransform(WORLD)",
                   "SetTransform(VIEW)", "SetTransform(PROJECTION)", "SetViewport(0, 0, 400, 300)"}));
        EXPECT_EQ(startingWith(calls, drawing), joined({"BeginScene()"}, effectPass));

        // Effects still queued when the frame ends are drawn there, without a depth clear, and the
        // images of the next frame are point-sampled again.
        scene.graphics().drawEffect(playback);
        scene.frame.reset();
        // Clear stays among the prefixes although none is expected, so that a depth clear at the
        // frame's end would fail the test. end() - 1 drops just that last entry from the expected
        // pass.
        EXPECT_EQ(startingWith(scene.take(), {"Draw", "SetSamplerState(0, M", "Clear", "EndScene"}),
                  joined(Texts(effectPass.begin(), effectPass.end() - 1), {"EndScene()"}));
        for (platform::gfx::SamplerState filter : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER}) {
            EXPECT_EQ(filterOf(scene.device, filter), D3DTEXF_POINT) << filter;
        }
    });
}

TEST(Graphics3DSceneTest, AQueuedPlaybackIsDrawnOnceAndLetGoWhenTheQueueEmpties) {
    inScene(Runtime::recording, [](Scene& scene) {
        const SharedPtr<Effect> effect = loadSparks();
        SharedPtr<EffectPlayback> played = effect->play(0, 0, 0);
        const SharedPtr<EffectPlayback> kept = effect->play(0, 0, 0);
        Graphics3D& graphics = scene.graphics();
        graphics.setCamera({10, 20, -100}, {10, 20, 0});
        graphics.drawEffect(played);
        graphics.drawEffect(kept);
        // From here on the queue alone keeps this playback alive. If it held no reference, the
        // playback would stop now and its handle 0 could not be drawn at the flush.
        played.reset();
        // Discards what loading and playing wrote to the log, so that only the flush is looked at.
        takeLog();

        graphics.flushWithEffects();
        const Texts drawn = takeLog();
        ASSERT_GE(drawn.size(), 2u);
        // The batch's camera, sent before the pass: looking along +z from 100 in front of (10, 20, 0).
        EXPECT_EQ(drawn[0], "Renderer.setCameraMatrix(1 0 0 0 0 1 0 0 0 0 1 0 -10 -20 100 1)");
        EXPECT_TRUE(drawn[1].starts_with("Renderer.setProjectionMatrix(")) << drawn[1];
        // Handles 0 and 1 follow the order of queueing. The stop comes after endRendering, so the
        // queue is emptied only when the pass is over; handle 1 is not stopped because kept still
        // refers to it.
        EXPECT_EQ(Texts(drawn.begin() + 2, drawn.end()),
                  (Texts{"Renderer.beginRendering()", "Manager.drawHandle(0)", "Manager.drawHandle(1)",
                         "Manager.draw()", "Renderer.endRendering()", "Manager.stopEffect(0)"}))
            << "the playback only the queue held stops when the queue lets it go";

        // The queue is empty now, so this flush sends neither matrices nor a rendering pass to the
        // runtime.
        graphics.flushWithEffects();
        EXPECT_EQ(takeLog(), Texts{}) << "drawn once";
        EXPECT_TRUE(kept->exists());
    });
}

TEST(Graphics3DSceneTest, AFrameWithoutEffectsDoesNotMakeTheEffectManager) {
    inScene(Runtime::recording, [](Scene& scene) {
        addTriangle(scene.graphics());
        scene.graphics().flushWithEffects();
        scene.nextFrame();
        // The frame opened, drew, flushed with effects and ended, and still nothing created the
        // manager, so a game without effects does not pay for the runtime.
        EXPECT_EQ(EffectManager::existing(), nullptr);
        EXPECT_EQ(takeLog(), Texts{});

        // Made in the middle of a panel, after the batch sent its matrices: the renderer is told
        // them before it draws.
        Graphics3D& graphics = scene.graphics();
        graphics.setCamera({10, 20, -100}, {10, 20, 0});
        addTriangle(graphics);
        // Sends the matrices to the device while there is no manager that could pass them on to
        // the effect renderer.
        graphics.flush();
        const SharedPtr<Effect> effect = loadSparks();
        ASSERT_NE(EffectManager::existing(), nullptr);
        graphics.drawEffect(effect->play(0, 0, 0));
        takeLog();
        // The camera has not changed since the flush above. If the matrices were handed on only
        // when they change, the new renderer would draw without ever having got them.
        addTriangle(graphics);
        graphics.flushWithEffects();
        const Texts drawn = startingWith(takeLog(), {"Renderer."});
        // The four calls are camera, projection, begin and end of rendering: the matrices arrive
        // once and before the pass begins.
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[0], "Renderer.setCameraMatrix(1 0 0 0 0 1 0 0 0 0 1 0 -10 -20 100 1)");
        EXPECT_TRUE(drawn[1].starts_with("Renderer.setProjectionMatrix(")) << drawn[1];
        EXPECT_EQ(drawn[2], "Renderer.beginRendering()");
    });
}

} // namespace
