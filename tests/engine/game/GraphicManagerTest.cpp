// The graphics device manager on the recording device: the default states, the state cache, the
// lost-device protocol with its strict Reset, blend modes, texture stages, buffers and scenes.
#include "engine/game/GraphicManager.h"
#include "engine/core/SharedPtr.h"
#include "engine/game/DeviceLostListener.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::game::GraphicManager;
using vx::test::GraphicsBackend;
using vx::test::MainLoopHarness;
using Texts = std::vector<std::string>;

// What the manager sends after creation and after every reset, the viewport last.
Texts defaultStates(bool alphaTest) {
    // The tests compare whole vectors, so the order of these entries counts as much as their
    // values. A state added to the manager or moved there has to be added or moved here at the
    // same place.
    Texts texts{"SetSamplerState(0, MAGFILTER, 1)", "SetSamplerState(0, MINFILTER, 1)",
                "SetSamplerState(0, MIPFILTER, 1)", "SetRenderState(ALPHABLENDENABLE, 1)"};
    if (alphaTest) {
        // In Direct3D 9 terms, function 7 is greater-or-equal, so with a reference of 16 a pixel
        // of alpha 15 is dropped and one of alpha 16 is drawn.
        texts.insert(texts.end(), {"SetRenderState(ALPHATESTENABLE, 1)", "SetRenderState(ALPHAFUNC, 7)",
                                   "SetRenderState(ALPHAREF, 16)"});
    }
    // These values are also what the manager's state cache starts from: addressing 4 is border,
    // cull mode 1 is none, and blend factors 5 and 6 are source alpha and inverse source alpha. A
    // change here also concerns the test that sets each default again and expects no call.
    texts.insert(texts.end(), {"SetSamplerState(0, ADDRESSU, 4)", "SetSamplerState(0, ADDRESSV, 4)",
                               "SetRenderState(CULLMODE, 1)", "SetRenderState(LIGHTING, 0)",
                               "SetRenderState(AMBIENT, 0x0)", "SetRenderState(FOGENABLE, 0)",
                               "SetRenderState(FOGVERTEXMODE, 3)", "SetRenderState(FOGCOLOR, 0xFFFFFFFF)",
                               "SetRenderState(FOGSTART, 0)", "SetRenderState(FOGEND, 0)",
                               "SetRenderState(ZENABLE, 1)", "SetRenderState(SRCBLEND, 5)",
                               "SetRenderState(DESTBLEND, 6)", "SetViewport(0, 0, 800, 600)"});
    return texts;
}

Texts concat(Texts first, const Texts& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The calls since the last take.
Texts take(RecordingDevice& device) {
    // The texts are copied out before the log is cleared. The next take then holds only what was
    // sent in between, which lets a test pin down the calls of a single step.
    Texts texts = device.callTexts();
    device.clearCalls();
    return texts;
}

// A device-lost listener that logs its calls and runs optional actions in them.
class LoggingListener : public vx::game::DeviceLostListener {
public:
    // The listener keeps a reference to the log, so the log must be declared before it and outlive
    // it. The tests make no registration call: constructing a listener is enough for the manager
    // to call it.
    LoggingListener(std::string name, Texts& log) : name_(std::move(name)), log_(log) {}
    ~LoggingListener() = default;

    void onLost() override {
        // The entry is written before the action runs, so whatever the action logs itself comes
        // after it.
        log_.push_back("lost:" + name_);
        if (lost) {
            lost();
        }
    }
    void onReset() override {
        log_.push_back("reset:" + name_);
        // An empty std::function tests false. Without this check, calling a listener that has no
        // action would throw std::bad_function_call.
        if (reset) {
            reset();
        }
    }

    std::function<void()> lost;
    std::function<void()> reset;

private:
    std::string name_;
    Texts& log_;
};

// Runs body on a fresh recording device made by start-up; the creation's calls are taken.
void onRecordingDevice(const std::function<void(MainLoopHarness&, RecordingDevice&)>& body,
                       const std::function<void(RecordingDirect3D&)>& script = {}) {
    // The manager is reached through a single instance(), so its cached states and listeners would
    // carry over from one test to the next in a shared process.
    vx::test::expectInFreshProcess([&] {
        MainLoopHarness harness(GraphicsBackend::recording);
        if (script) {
            // The script has to run before initialize(), because capabilities and refused creation
            // flags matter only while the device is being made.
            script(*harness.recording());
        }
        harness.initialize();
        // A failed ASSERT returns from this lambda, so the body never receives a reference made
        // from a null device.
        ASSERT_NE(harness.recordingDevice(), nullptr);
        body(harness, *harness.recordingDevice());
    });
}

TEST(GraphicManagerTest, SendsTheDefaultStatesAndTheViewportAfterCreationAndAfterReset) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        // The log still holds what start-up sent, so this first take shows the creation sequence:
        // one capability query, then the states.
        EXPECT_EQ(take(device), concat({"GetDeviceCaps()"}, defaultStates(true)));
        GraphicManager& graphics = GraphicManager::instance();
        graphics.onDeviceLost();
        graphics.resetDevice();
        // Reset is the first call in the log, so onDeviceLost() itself sent nothing. The
        // capabilities are not queried again, yet the alpha-test states are still among those
        // resent.
        EXPECT_EQ(take(device), concat({"Reset(800, 600, 1)"}, defaultStates(true)));
        EXPECT_FALSE(graphics.deviceLost());
    });
}

TEST(GraphicManagerTest, WithoutGreaterEqualAlphaComparisonThereIsNoAlphaTest) {
    onRecordingDevice(
        [](MainLoopHarness&, RecordingDevice& device) {
            EXPECT_EQ(take(device), concat({"GetDeviceCaps()"}, defaultStates(false)));
        },
        [](RecordingDirect3D& direct3D) {
            // Clearing this one bit leaves every other comparison available. The manager must then
            // leave out all three alpha-test states, not just the comparison function.
            direct3D.caps.alphaCmpCaps = D3DPCMPCAPS_ALL & ~D3DPCMPCAPS_GREATEREQUAL;
        });
}

TEST(GraphicManagerTest, CachedStatesAreSentOnceAndResentAfterReset) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        // Drops the start-up calls, so that each comparison below sees only its own setter's
        // output.
        take(device);
        struct Change {
            std::function<void()> set;
            Texts sent;
        };
        // Each row is applied twice: the first call must send exactly the listed texts, the second
        // nothing. The two fog-range rows belong together: going from 800–4000 to 800–3000 sends
        // FOGSTART again although it is still 800, so the range is cached as a pair and not as two
        // separate values.
        const Change changes[] = {
            {[&] { graphics.setLighting(true); }, {"SetRenderState(LIGHTING, 1)"}},
            {[&] { graphics.setFogEnabled(true); }, {"SetRenderState(FOGENABLE, 1)"}},
            {[&] { graphics.setZEnabled(false); }, {"SetRenderState(ZENABLE, 0)"}},
            {[&] { graphics.setFogColor(0xFF102030); }, {"SetRenderState(FOGCOLOR, 0xFF102030)"}},
            {[&] { graphics.setFogRange(800.0f, 4000.0f); },
             {"SetRenderState(FOGSTART, 800)", "SetRenderState(FOGEND, 4000)"}},
            {[&] { graphics.setFogRange(800.0f, 3000.0f); },
             {"SetRenderState(FOGSTART, 800)", "SetRenderState(FOGEND, 3000)"}},
            {[&] { graphics.setCullMode(D3DCULL_CCW); }, {"SetRenderState(CULLMODE, 3)"}},
            {[&] { graphics.setAmbient(0xFF404040); }, {"SetRenderState(AMBIENT, 0xFF404040)"}},
            {[&] { graphics.setAddressMode(D3DTADDRESS_WRAP); },
             {"SetSamplerState(0, ADDRESSU, 1)", "SetSamplerState(0, ADDRESSV, 1)"}},
            {[&] { graphics.setViewport(10, 20, 300, 200); }, {"SetViewport(10, 20, 300, 200)"}},
        };
        for (const Change& change : changes) {
            change.set();
            EXPECT_EQ(take(device), change.sent);
            change.set();
            EXPECT_EQ(take(device), Texts{}) << change.sent.front() << " repeated";
        }
        // The defaults the cache starts from send nothing.
        graphics.setViewport(10, 20, 300, 200);
        EXPECT_EQ(take(device), Texts{});

        // A reset returns the device to its own defaults, so the manager must send the current
        // cached values again. If it sent its initial defaults, lighting, fog and the rest would
        // silently change after a loss.
        graphics.onDeviceLost();
        graphics.resetDevice();
        const Texts resent = take(device);
        // Counting to exactly one also catches a state sent twice, such as a default followed by
        // the cached value. The order among these states is not checked here.
        for (const char* expected : {"SetRenderState(LIGHTING, 1)", "SetRenderState(FOGENABLE, 1)",
                                     "SetRenderState(ZENABLE, 0)", "SetRenderState(FOGCOLOR, 0xFF102030)",
                                     "SetRenderState(FOGSTART, 800)", "SetRenderState(FOGEND, 3000)",
                                     "SetRenderState(CULLMODE, 3)", "SetRenderState(AMBIENT, 0xFF404040)",
                                     "SetSamplerState(0, ADDRESSU, 1)", "SetSamplerState(0, ADDRESSV, 1)"}) {
            EXPECT_EQ(std::count(resent.begin(), resent.end(), expected), 1) << expected;
        }
        EXPECT_EQ(resent.back(), "SetViewport(10, 20, 300, 200)");
        // Reads the state the device ended up with, so a later call that overwrote the resent
        // value would show.
        EXPECT_EQ(device.state().viewport.x, 10u);
        EXPECT_EQ(device.state().renderState(D3DRS_LIGHTING), 1u);
    });
}

TEST(GraphicManagerTest, DefaultStatesAreLeftAloneByTheCachedSetters) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        take(device);
        // Every value below equals the one in defaultStates(), for example D3DCULL_NONE is 1 and
        // D3DTADDRESS_BORDER is 4. The empty log shows that the cache knows the defaults from the
        // start and does not wait for a first set.
        graphics.setLighting(false);
        graphics.setFogEnabled(false);
        graphics.setZEnabled(true);
        graphics.setFogColor(0xFFFFFFFF);
        graphics.setFogRange(0.0f, 0.0f);
        graphics.setCullMode(D3DCULL_NONE);
        graphics.setAmbient(0);
        graphics.setAddressMode(D3DTADDRESS_BORDER);
        graphics.setViewport(0, 0, 800, 600);
        EXPECT_EQ(take(device), Texts{});
    });
}

TEST(GraphicManagerTest, ListenersAreCalledInRegistrationOrderOnLossAndReset) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        Texts log;
        LoggingListener first("1", log);
        LoggingListener second("2", log);
        // Made between the second and third listeners and destroyed before the loss: a destroyed
        // listener must leave the list without disturbing the order of those around it.
        auto gone = std::make_unique<LoggingListener>("gone", log);
        LoggingListener third("3", log);
        gone.reset();
        // A listener rebuilding after the reset finds the device usable again.
        second.reset = [&] {
            // The lost flag must already be cleared when onReset() runs, since a listener may
            // check it before it creates resources.
            log.push_back(graphics.deviceLost() ? "still lost" : "usable");
            // The latest device call at this moment is the Reset itself, so listeners are called
            // before the default states are sent again.
            log.push_back(device.callTexts().back());
        };
        take(device);
        graphics.onDeviceLost();
        EXPECT_TRUE(graphics.deviceLost());
        graphics.resetDevice();
        EXPECT_EQ(log, (Texts{"lost:1", "lost:2", "lost:3", "reset:1", "reset:2", "usable",
                              "Reset(800, 600, 1)", "reset:3"}));
    });
}

TEST(GraphicManagerTest, AResetThatFindsTheDeviceLostAgainStaysLostAndRetries) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        Texts log;
        LoggingListener listener("1", log);
        graphics.onDeviceLost();
        // Only the next Reset gets this result; the one after it succeeds.
        device.script(DeviceOp::Reset, {D3DERR_DEVICELOST});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.resetDevice(); }), std::nullopt);
        EXPECT_TRUE(graphics.deviceLost());
        // The failed attempt calls neither onReset() nor a second onLost(), so listeners see one
        // loss followed by one reset however many attempts it takes.
        EXPECT_EQ(log, Texts{"lost:1"});
        graphics.resetDevice();
        EXPECT_FALSE(graphics.deviceLost());
        EXPECT_EQ(log, (Texts{"lost:1", "reset:1"}));
    });
}

TEST(GraphicManagerTest, AResetRefusedForAForgottenBufferIsFatal) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        // No listener owns this buffer, so nothing releases it on loss. Direct3D 9 refuses a Reset
        // while default-pool resources are alive, and unlike a device that is lost again, this
        // refusal cannot be cured by retrying.
        vx::SharedPtr<VertexBuffer> kept = graphics.createVertexBuffer(360);
        EXPECT_EQ(device.liveDefaultPoolResources(), 1u);
        graphics.onDeviceLost();
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.resetDevice(); }), u"デバイスの復帰に失敗しました。");
    });
}

// A default-pool resource that follows the protocol: released on loss, remade on reset, and
// made only once the device is usable when it is created during a loss.
class BufferOwner : public vx::game::DeviceLostListener {
public:
    BufferOwner() {
        // When the device is usable, the constructor builds the buffer through onReset(). During a
        // loss it leaves the pointer null, and the manager's later onReset() call fills it. The
        // call made here reaches this class's own onReset(), as virtual calls in a constructor do.
        if (!GraphicManager::instance().deviceLost()) {
            onReset();
        }
    }
    ~BufferOwner() = default;
    // Dropping the pointer releases the buffer only if no one else shares it; another owner would
    // keep it alive and make the Reset fail.
    void onLost() override { buffer.reset(); }
    void onReset() override { buffer = GraphicManager::instance().createVertexBuffer(36 * 3); }

    vx::SharedPtr<VertexBuffer> buffer;
};

TEST(GraphicManagerTest, ResourcesMadeWhileLostWaitForTheReset) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        BufferOwner before;
        graphics.onDeviceLost();
        EXPECT_EQ(device.liveDefaultPoolResources(), 0u);
        // Created between loss and reset, so it misses onLost() but must still receive onReset().
        BufferOwner during;
        EXPECT_FALSE(during.buffer);
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.resetDevice(); }), std::nullopt);
        EXPECT_TRUE(before.buffer);
        EXPECT_TRUE(during.buffer);
        EXPECT_EQ(device.liveDefaultPoolResources(), 2u);
    });
}

TEST(GraphicManagerTest, BlendModesSendTheirFactorsAndOtherValuesAreOnlyRecorded) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        take(device);
        // The index is the blend mode. Mode 0 sends its factors although start-up already sent the
        // same 5 and 6, so unlike the cached setters this one does not filter out repeats. Mode 4
        // has no factors: it sends nothing, but is still recorded in renderStates().
        const Texts expected[] = {
            {"SetRenderState(SRCBLEND, 5)", "SetRenderState(DESTBLEND, 6)"},
            {"SetRenderState(SRCBLEND, 5)", "SetRenderState(DESTBLEND, 2)"},
            {"SetRenderState(SRCBLEND, 2)", "SetRenderState(DESTBLEND, 6)"},
            {"SetRenderState(SRCBLEND, 1)", "SetRenderState(DESTBLEND, 3)"},
            {},
        };
        for (std::uint32_t mode = 0; mode < std::size(expected); ++mode) {
            graphics.setBlendMode(mode);
            EXPECT_EQ(take(device), expected[mode]) << mode;
            EXPECT_EQ(graphics.renderStates().blendMode, mode);
        }
    });
}

TEST(GraphicManagerTest, TextureStagesModulateWithATextureAndSelectTheColourWithout) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        Texture* texture = nullptr;
        ASSERT_EQ(device.createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture), D3D_OK);
        take(device);
        graphics.setTexture(texture);
        // Operation 4 is modulate, with argument 2 the texture and argument 0 the vertex's diffuse
        // colour, so both colour and alpha are texture times diffuse.
        EXPECT_EQ(take(device),
                  (Texts{"SetTexture(0, " + std::to_string(texture->id()) + ")",
                         "SetTextureStageState(0, COLORARG1, 2)", "SetTextureStageState(0, COLOROP, 4)",
                         "SetTextureStageState(0, COLORARG2, 0)", "SetTextureStageState(0, ALPHAARG1, 2)",
                         "SetTextureStageState(0, ALPHAOP, 4)", "SetTextureStageState(0, ALPHAARG2, 0)"}));
        graphics.setNoTexture();
        // Operation 2 selects the first argument, here diffuse, so the second arguments have no
        // effect and are not sent.
        EXPECT_EQ(take(device),
                  (Texts{"SetTexture(0, 0)", "SetTextureStageState(0, COLORARG1, 0)",
                         "SetTextureStageState(0, COLOROP, 2)", "SetTextureStageState(0, ALPHAARG1, 0)",
                         "SetTextureStageState(0, ALPHAOP, 2)"}));
        // The first stage state succeeds and the second fails, which shows that results after the
        // first are checked too.
        device.script(DeviceOp::SetTextureStageState, {D3D_OK, D3DERR_INVALIDCALL});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.setTexture(texture); }),
                  u"テクスチャの設定に失敗しました。");
        device.script(DeviceOp::SetTexture, {D3DERR_INVALIDCALL});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.setNoTexture(); }),
                  u"テクスチャの設定に失敗しました。");
        // The texture came as a raw pointer from the device, so the test gives its reference back
        // itself.
        texture->release();
    });
}

TEST(GraphicManagerTest, BuffersAreDefaultPoolAndTheirFailuresFatal) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        take(device);
        {
            const vx::SharedPtr<VertexBuffer> vertices = graphics.createVertexBuffer(360);
            const vx::SharedPtr<IndexBuffer> indices = graphics.createIndexBuffer(60);
            // 338 is the vertex format 0x152: position, normal, diffuse colour and one texture
            // coordinate pair, 12 + 12 + 4 + 8 = 36 bytes, so 360 bytes hold ten vertices. Index
            // format 101 is 16-bit, so 60 bytes hold thirty indices. The final 0 is the default
            // pool.
            EXPECT_EQ(take(device),
                      (Texts{"CreateVertexBuffer(360, 0, 338, 0)", "CreateIndexBuffer(60, 0, 101, 0)"}));
            EXPECT_EQ(vertices->fvf(), 0x152u);
            EXPECT_EQ(device.liveDefaultPoolResources(), 2u);
        }
        EXPECT_EQ(device.liveDefaultPoolResources(), 0u) << "released with the last owner";
        device.script(DeviceOp::CreateVertexBuffer, {D3DERR_OUTOFVIDEOMEMORY});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.createVertexBuffer(360); }),
                  u"頂点バッファの作成に失敗しました。");
        device.script(DeviceOp::CreateIndexBuffer, {D3DERR_OUTOFVIDEOMEMORY});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.createIndexBuffer(60); }),
                  u"インデックスバッファの作成に失敗しました。");
    });
}

TEST(GraphicManagerTest, TheSceneBeginsOnceAndEndsOnlyWhenBegun) {
    onRecordingDevice([](MainLoopHarness&, RecordingDevice& device) {
        GraphicManager& graphics = GraphicManager::instance();
        take(device);
        // Six calls in all, of which two reach the device: this end comes before any begin, and
        // the second begin and the last end repeat what is already done.
        graphics.endScene();
        graphics.beginScene();
        graphics.beginScene();
        EXPECT_TRUE(graphics.renderStates().inScene);
        graphics.endScene();
        graphics.endScene();
        EXPECT_EQ(take(device), (Texts{"BeginScene()", "EndScene()"}));
        device.script(DeviceOp::BeginScene, {D3DERR_INVALIDCALL});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.beginScene(); }), u"BeginScene関数に失敗しました。");
        // This begin succeeds. It is needed because endScene() outside a scene sends nothing and
        // would never meet the scripted failure.
        graphics.beginScene();
        device.script(DeviceOp::EndScene, {D3DERR_INVALIDCALL});
        EXPECT_EQ(vx::test::fatalErrorOf([&] { graphics.endScene(); }), u"EndScene関数に失敗しました。");
    });
}

TEST(GraphicManagerTest, SoftwareVertexProcessingIsTheFallback) {
    onRecordingDevice(
        [](MainLoopHarness&, RecordingDevice&) { EXPECT_TRUE(GraphicManager::instance().deviceCreated()); },
        [](RecordingDirect3D& direct3D) {
            // Only hardware vertex processing is refused, so a device can exist in the body only
            // if creation was tried again with software processing.
            direct3D.rejectedBehaviorFlags = {D3DCREATE_HARDWARE_VERTEXPROCESSING};
        });
}

TEST(GraphicManagerTest, NoDeviceIsFatal) {
    vx::test::expectInFreshProcess([] {
        MainLoopHarness harness(GraphicsBackend::recording);
        // With both kinds refused there is nothing left to fall back on. The harness is used
        // directly here because onRecordingDevice() would call initialize() itself and expect a
        // device.
        harness.recording()->rejectedBehaviorFlags = {D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING};
        EXPECT_EQ(vx::test::fatalErrorOf([&] { harness.initialize(); }),
                  u"グラフィックデバイスが取得できませんでした。");
    });
}

} // namespace
