// The effect glue: the runtime it makes and configures, the update bracket in the main loop,
// playbacks and their handles, the drawing of queued playbacks, effect files and their textures
// through the archive and the texture cache, and the lost device. Most tests run on the recording
// runtime, which logs every call; those about device resources and instance life run on ours.
#include "engine/game/EffectManager.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Effect.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics3D.h"
#include "engine/game/Panel.h"
#include "engine/game/TextureCache.h"
#include "engine/game/Window.h"
#include "platform/fx/test/RecordingRuntime.h"
#include "tests/engine/game/EffectFixtures.h"
#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ThrowingErrorHandler.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/writers/EffectWriter.h"
#include "tools/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform::gfx;
using vx::SharedPtr;
using vx::game::Effect;
using vx::game::EffectManager;
using vx::game::EffectPlayback;
using vx::game::GraphicManager;
using vx::test::Bytes;
using vx::test::effectFile;
using vx::test::fxLog;
using vx::test::sparks;
using vx::test::takeLog;
using Texts = std::vector<std::string>;

// ---- fixtures

Bytes png() {
    const std::uint32_t pixels[] = {0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    return writers::encodePng(writers::PngImage::fromArgb(2, 2, pixels));
}

// The texture name inside a.efk and b.efk is relative to the effect's own directory, so both lead
// to the one entry under data/effect/tex. hit.efk names no texture, bad.efk has a burst that our
// runtime refuses, and foreign.efk holds PNG bytes under an effect's name.
const vx::test::ArchiveEntries effectArchive = {
    {u"data/effect/hit.efk", effectFile(sparks())},
    {u"data/effect/a.efk", effectFile(sparks("tex/spark.png"))},
    {u"data/effect/b.efk", effectFile(sparks("tex/spark.png"))},
    {u"data/effect/tex/spark.png", png()},
    {u"data/effect/bad.efk", vx::test::bytesOf("vxfx 1\nemitter sprite\n  burst 5000\nend\n")},
    {u"data/effect/foreign.efk", png()},
};

const char16_t sparkTexture[] = u"data/effect/tex/spark.png";

enum class Runtime {
    recording, // logs into fxLog()
    ours,
    withoutRenderer, // the recording manager with a renderer that cannot start
};

// The log lines that start with one of the prefixes.
Texts logOf(std::initializer_list<std::string_view> prefixes) {
    // Reads without taking: the lines stay in the log, so a test can filter the same run several
    // times with different prefixes.
    return vx::test::startingWith(fxLog().lines, prefixes);
}

// Has to run before the first effect is loaded or EffectManager is first used, because that is
// when the manager and renderer are made. Our own runtime needs no installing; it is what the
// engine uses when nothing replaces it.
void install(Runtime runtime) {
    switch (runtime) {
    case Runtime::recording:
        platform::fx::installRecordingRuntime(fxLog());
        break;
    case Runtime::ours:
        break;
    case Runtime::withoutRenderer:
        platform::fx::installRecordingRuntime(fxLog());
        // Set after the recording runtime is installed, so that this factory is the one in force;
        // the null it returns stands for a renderer that failed to start.
        platform::fx::setRendererFactory([](Device&, std::int32_t) { return nullptr; });
        break;
    }
}

// Holds references into the locals of inEffectWorld, so it is valid only while the test body runs.
struct EffectWorld {
    vx::test::MainLoopHarness& harness;
    RecordingDevice& device;
    GraphicManager& graphics;
};

// A fresh process with a recording device, the effect archive as "data.dat" and the runtime.
void inEffectWorld(Runtime runtime, const std::function<void(EffectWorld&)>& body) {
    vx::test::expectInFreshProcess([&] {
        // The archive is in place before the harness starts and, being the earlier local, is
        // destroyed after it.
        const vx::test::ArchiveInWorkingDir archive(effectArchive);
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::recording);
        harness.initialize();
        install(runtime);
        // The device pointer is dereferenced here, which ties this world to the recording backend;
        // the OpenGL test further down builds its own harness.
        EffectWorld world{harness, *harness.recordingDevice(), GraphicManager::instance()};
        body(world);
    });
}

SharedPtr<Effect> loadEffect(const char16_t* name) {
    return vx::makeShared<Effect>(vx::WString(name));
}

// A panel that runs an action in every update of the tree.
class UpdatingPanel final : public vx::game::Panel {
public:
    explicit UpdatingPanel(std::function<void()> action) : action_(std::move(action)) {}
    ~UpdatingPanel() = default;
    void update() override { action_(); }

private:
    std::function<void()> action_;
};

// ---- the runtime and the main loop

void checkTeardownAtExit() {
    const Texts& lines = fxLog().lines;
    const Texts expected{"Manager.destroy()", "Renderer.destroy()"};
    // The size is checked first, because stepping back two from the end of a shorter log would
    // leave the vector.
    if (lines.size() < 2 || Texts(lines.end() - 2, lines.end()) != expected) {
        std::fprintf(stderr, "the runtime was not destroyed at exit, manager first\n");
        // The process is already exiting, when std::exit must not be called again, so the failure
        // is reported through stderr and a non-zero status that ends the process at once.
        std::_Exit(3);
    }
}

TEST(EffectManagerTest, TheFirstEffectMakesAndConfiguresTheRuntimeWhichGoesAtExit) {
    inEffectWorld(Runtime::recording, [](EffectWorld&) {
        // Runs after the singletons are gone.
        std::atexit(checkTeardownAtExit);
        // Has to come after the atexit call: exit handlers and static destructors run in reverse
        // order, so the manager first made by this load is destroyed before the check looks at the
        // log. The log itself was made earlier still, by the install, and is there for the check
        // to read.
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        // Nothing was taken from the log before, so this is everything since the install: the
        // manager and renderer come first, each part is created by the renderer before the manager
        // is given it, and the effect is created last, when the loaders are in place.
        EXPECT_EQ(
            takeLog(),
            (Texts{"Manager.create(20000)", "Renderer.create(20000)", "Manager.setEffectLoader()",
                   "Renderer.createSpriteRenderer()", "Manager.setSpriteRenderer(Sprite)",
                   "Renderer.createRibbonRenderer()", "Manager.setRibbonRenderer(Ribbon)",
                   "Renderer.createTrackRenderer()", "Manager.setTrackRenderer(Track)",
                   "Renderer.createRingRenderer()", "Manager.setRingRenderer(Ring)",
                   "Renderer.createModelRenderer()", "Manager.setModelRenderer(Model)",
                   "Manager.setTextureLoader()", "Renderer.createModelLoader()", "Manager.setModelLoader()",
                   "Manager.setCoordinateSystem(0)", "Manager.createEffect(data/effect/hit.efk)"}));
    });
}

TEST(EffectManagerTest, TheUpdateBracketOpensEveryPassAndClosesLateWithOwnersSteppingInside) {
    inEffectWorld(Runtime::recording, [](EffectWorld& world) {
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
        vx::game::Window::instance().addChild(vx::makeShared<UpdatingPanel>([&] { playback->update(); }));
        // Drops the lines of loading and playing, so that the log starts with the first pass.
        takeLog();
        world.harness.run(3);
        // The other calls of a pass are filtered out here but stay in the log, where the check for
        // drawing at the end of the test still finds them.
        const Texts steps = logOf({"Manager.beginUpdate", "Manager.updateHandle", "Manager.endUpdate"});
        // The panel joins the tree at the end of the first pass's update.
        const Texts empty{"Manager.beginUpdate()", "Manager.endUpdate()"};
        const Texts stepped{"Manager.beginUpdate()", "Manager.updateHandle(0, 1)", "Manager.endUpdate()"};
        Texts expected = empty;
        // One empty bracket of 2 lines and two stepped ones of 3 make the 8 lines expected for
        // three passes.
        for (int pass = 1; pass < 3; ++pass) {
            expected.insert(expected.end(), stepped.begin(), stepped.end());
        }
        // Only the start of the log is compared, so further lines after the three passes are
        // accepted. The assertion also keeps the range taken below inside the vector.
        ASSERT_GE(steps.size(), expected.size());
        EXPECT_EQ(Texts(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
        // Stepped every pass, but never queued: never drawn.
        EXPECT_EQ(logOf({"Manager.draw", "Renderer.beginRendering"}), Texts{});
    });
}

// ---- playbacks

TEST(EffectManagerTest, PlayingTurnsAutomaticDrawingOffAndTheLastReferenceStopsTheInstance) {
    inEffectWorld(Runtime::recording, [](EffectWorld&) {
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        takeLog();
        SharedPtr<EffectPlayback> playback = effect->play(1, 2.5f, -3);
        // Handles of the recording manager count up from 0, so 0 is a valid handle. With automatic
        // drawing off, the instance depends on being queued to appear on the screen.
        EXPECT_EQ(takeLog(), (Texts{"Manager.play(data/effect/hit.efk, 1, 2.5, -3) = 0",
                                    "Manager.setAutoDrawing(0, false)"}));
        // Both pointers share one playback. The stop comes from the end of the playback itself, so
        // giving up the first reference must log nothing.
        SharedPtr<EffectPlayback> copy = playback;
        playback.reset();
        EXPECT_EQ(takeLog(), Texts{});
        copy.reset();
        EXPECT_EQ(takeLog(), Texts{"Manager.stopEffect(0)"});
    });
}

TEST(EffectManagerTest, HandleOperationsReachTheRuntimeWithThePlaybacksHandle) {
    inEffectWorld(Runtime::recording, [](EffectWorld&) {
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        // The result is dropped at once, which uses up handle 0. The playback under test then has
        // handle 1, so a call that passed 0 instead of its own handle would be noticed.
        effect->play(0, 0, 0);
        const SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
        takeLog();
        struct Case {
            std::function<void()> call;
            std::string logged;
        };
        // The order matters: the cases share one playback, which exists until the stop near the
        // end, and the last case asks again after it.
        const Case cases[] = {
            {[&] { playback->setLocation(1, -2, 3); }, "Manager.setLocation(1, 1, -2, 3)"},
            {[&] { playback->addLocation(0, 0, 0); }, "Manager.addLocation(1, 0, 0, 0)"},
            {[&] { playback->setRotation(glm::vec3(0, 0, 1), 0.5f); },
             "Manager.setRotation(1, 0, 0, 1, 0.5)"},
            {[&] { playback->setRotation(0.25f, 0, 1.5f); }, "Manager.setRotation(1, 0.25, 0, 1.5)"},
            {[&] { playback->setScale(-2, 2, 2); }, "Manager.setScale(1, -2, 2, 2)"},
            {[&] { playback->setShown(false); }, "Manager.setShown(1, false)"},
            {[&] { playback->setPaused(true); }, "Manager.setPaused(1, true)"},
            {[&] { playback->setSpeed(0.5f); }, "Manager.setSpeed(1, 0.5)"},
            {[&] { EXPECT_TRUE(playback->exists()); }, "Manager.exists(1) = true"},
            {[&] { playback->update(); }, "Manager.updateHandle(1, 1)"},
            {[&] { playback->stop(); }, "Manager.stopEffect(1)"},
            {[&] { EXPECT_FALSE(playback->exists()); }, "Manager.exists(1) = false"},
        };
        for (const Case& c : cases) {
            c.call();
            // Taking the log after each call compares the whole of it, so a call that logged a
            // second line would fail too.
            EXPECT_EQ(takeLog(), Texts{c.logged});
        }
    });
}

TEST(EffectManagerTest, QueuedPlaybacksAreDrawnInQueueOrderAndTheQueueLetsGoAfterwards) {
    inEffectWorld(Runtime::recording, [](EffectWorld&) {
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        const SharedPtr<EffectPlayback> kept = effect->play(0, 0, 0);
        // kept was played first and has handle 0, the temporary has handle 1 and stands in front.
        // The queue order 1, 0 thus differs from the order of the handles, and drawing sorted by
        // handle would fail.
        vx::game::EffectQueue queue{effect->play(0, 0, 0), kept};
        takeLog();
        // Takes the queue by reference and leaves it empty, dropping its references only after the
        // rendering has ended; a stop in between would remove an instance that is still being
        // drawn.
        EffectManager::instance().drawPlaybacks(queue);
        EXPECT_TRUE(queue.empty());
        // The playback only the queue held stops when the queue lets go, after the drawing.
        EXPECT_EQ(takeLog(),
                  (Texts{"Renderer.beginRendering()", "Manager.drawHandle(1)", "Manager.drawHandle(0)",
                         "Manager.draw()", "Renderer.endRendering()", "Manager.stopEffect(1)"}));
        // It was in the queue as well, but the reference held here keeps it playing.
        EXPECT_TRUE(kept->exists());
    });
}

TEST(EffectManagerTest, CameraAndProjectionReachTheRendererElementForElement) {
    inEffectWorld(Runtime::recording, [](EffectWorld&) {
        glm::mat4 matrix;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                // glm indexes by column first, so column 2, row 3 gets 1 + 4 * 2 + 3 = 12. The log
                // must then read 1 to 16 in sequence; a transposed matrix would start 1 5 9 13.
                matrix[column][row] = static_cast<float>(1 + 4 * column + row);
            }
        }
        EffectManager& manager = EffectManager::instance();
        takeLog();
        manager.setCamera(matrix);
        // Doubled, so that a mix-up of the two matrices would show.
        manager.setProjection(matrix * 2.0f);
        EXPECT_EQ(takeLog(),
                  (Texts{"Renderer.setCameraMatrix(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)",
                         "Renderer.setProjectionMatrix(2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32)"}));
    });
}

// ---- effect files and textures

TEST(EffectManagerTest, AnEffectFileTheRuntimeCannotReadIsFatalWithItsName) {
    // Runs on our runtime because the outcome depends on the contents of the file being read.
    inEffectWorld(Runtime::ours, [](EffectWorld&) {
        // The two messages tell an entry that is there but cannot be read from one that is
        // missing.
        EXPECT_EQ(vx::test::fatalErrorOf([] { loadEffect(u"data/effect/bad.efk"); }),
                  u"data/effect/bad.efk が読み込めません");
        EXPECT_EQ(vx::test::fatalErrorOf([] { loadEffect(u"data/effect/none.efk"); }),
                  u"data/effect/none.efk が見つかりません");
        // An entry in another format plays the runtime's short placeholder.
        const SharedPtr<Effect> foreign = loadEffect(u"data/effect/foreign.efk");
        const SharedPtr<EffectPlayback> playback = foreign->play(0, 0, 0);
        int steps = 0;
        // The limit of 100 ends the loop should the placeholder never finish; the bounds below
        // would then fail.
        for (; playback->exists() && steps < 100; ++steps) {
            playback->update();
        }
        EXPECT_GT(steps, 1);
        EXPECT_LE(steps, 17);
    });
}

TEST(EffectManagerTest, EffectsNamingOneTextureShareOneCacheEntryAlsoAcrossAReset) {
    inEffectWorld(Runtime::recording, [](EffectWorld& world) {
        vx::game::TextureCache& cache = vx::game::TextureCache::instance();
        SharedPtr<Effect> a = loadEffect(u"data/effect/a.efk");
        SharedPtr<Effect> b = loadEffect(u"data/effect/b.efk");
        // One entry, used once by each of the two effects.
        EXPECT_EQ(cache.useCount(sparkTexture), 2);

        // Unloads the textures of both effects, and the reset loads them again; device resources
        // in the default pool must all be released before a device can be reset.
        world.graphics.onDeviceLost();
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u);
        EXPECT_EQ(vx::test::fatalErrorOf([&] { world.graphics.resetDevice(); }), std::nullopt);
        // The uses given back during the loss are held until the next pass begins.
        world.harness.run(1);
        // Counted only after a pass, because until then the uses from before the loss may still be
        // included. The two left are those taken at the reset.
        EXPECT_EQ(cache.useCount(sparkTexture), 2);

        // Outside a loss the use is given back as soon as the effect goes, with no pass in
        // between.
        a.reset();
        EXPECT_EQ(cache.useCount(sparkTexture), 1);
        b.reset();
        EXPECT_EQ(cache.useCount(sparkTexture), 0) << "destroyed when both have unloaded it";
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u);
    });
}

TEST(EffectManagerTest, LossAndResetReachTheRendererThenTheEffectsInRegistrationOrder) {
    inEffectWorld(Runtime::recording, [](EffectWorld& world) {
        const SharedPtr<Effect> a = loadEffect(u"data/effect/a.efk");
        const SharedPtr<Effect> hit = loadEffect(u"data/effect/hit.efk");
        takeLog();
        world.graphics.onDeviceLost();
        world.graphics.resetDevice();
        // The renderer comes first both times and the effects keep the order in which they were
        // loaded; the reset does not reverse the order of the loss.
        EXPECT_EQ(takeLog(), (Texts{"Renderer.onLostDevice()", "Effect(data/effect/a.efk).unloadResources()",
                                    "Effect(data/effect/hit.efk).unloadResources()",
                                    "Renderer.onResetDevice()", "Effect(data/effect/a.efk).reloadResources()",
                                    "Effect(data/effect/hit.efk).reloadResources()"}));
    });
}

// One rendering pass of the renderer drawing the playback, inside a scene.
void drawInScene(GraphicManager& graphics, const SharedPtr<EffectPlayback>& playback) {
    graphics.beginScene();
    // The queue holds a second reference, so the caller's playback survives when the queue is
    // emptied and can be drawn again.
    vx::game::EffectQueue queue{playback};
    EffectManager::instance().drawPlaybacks(queue);
    graphics.endScene();
}

// The ids of the textures bound at each of the renderer's draws since the last take (0: none).
std::vector<std::uint64_t> drawnTextures(RecordingDevice& device) {
    std::vector<std::uint64_t> textures;
    // Starts at none, whatever was bound before the recorded calls began. A draw that relied on
    // such an older binding would be listed as 0.
    std::uint64_t bound = 0;
    for (const RecordedCall& call : device.calls()) {
        // Follows the texture of stage 0 only. For example, binding 7, drawing, unbinding and
        // drawing again gives {7, 0}.
        if (call.op == DeviceOp::SetTexture && call.args[0] == 0) {
            bound = call.args[1];
        } else if (call.op == DeviceOp::DrawIndexedPrimitive) {
            textures.push_back(bound);
        }
    }
    // Clearing the calls makes the next take start afresh, but calls made between two takes still
    // count, so the tests clear them again just before drawing.
    device.clearCalls();
    return textures;
}

// A list of one, so that comparing it with the drawn textures also checks that there was exactly
// one draw. The texture must have a device texture, as the pointer is followed unchecked.
std::vector<std::uint64_t> idOf(const vx::game::FileTexture& texture) {
    return {texture.deviceTexture()->id()};
}

TEST(EffectManagerTest, OnOurRuntimeTheRendererAndTheTexturesFollowTheLostDevice) {
    inEffectWorld(Runtime::ours, [](EffectWorld& world) {
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/a.efk");
        const SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
        // The particles are born in the first step; without it there would be nothing to draw.
        playback->update();
        vx::game::FileTexture* texture =
            vx::game::TextureCache::instance().getOrLoad(vx::WString(sparkTexture));
        // Gives back the use that getOrLoad just took, leaving the count as the effect made it.
        // The entry, and with it the raw pointer above, lives on through the effect's own use.
        vx::game::TextureCache::instance().release(sparkTexture);
        const auto draw = [&] {
            world.device.clearCalls();
            drawInScene(world.graphics, playback);
            return drawnTextures(world.device);
        };
        EXPECT_EQ(draw(), idOf(*texture));

        world.graphics.onDeviceLost();
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u) << "renderer buffers and textures released";
        EXPECT_EQ(vx::test::fatalErrorOf([&] { world.graphics.resetDevice(); }), std::nullopt);
        // Lets go of the uses held since the loss. The effect has taken a new one at the reset, so
        // the entry stays and the raw pointer is still valid.
        world.harness.run(1);
        // Must stop the test on failure, since idOf follows this pointer.
        ASSERT_NE(texture->deviceTexture(), nullptr);
        EXPECT_EQ(draw(), idOf(*texture)) << "the texture made at the reset";
    });
}

TEST(EffectManagerTest, AManagerAndEffectsMadeDuringALossGetTheirResourcesAtTheReset) {
    inEffectWorld(Runtime::ours, [](EffectWorld& world) {
        world.graphics.onDeviceLost();
        // The first effect of the process, so the manager is made here too, while the device is
        // lost. Loading and playing have to work without device resources, which is checked two
        // lines down.
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/a.efk");
        const SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
        EXPECT_EQ(world.device.liveDefaultPoolResources(), 0u);
        EXPECT_EQ(vx::test::fatalErrorOf([&] { world.graphics.resetDevice(); }), std::nullopt);
        world.harness.run(1);
        // A single use shows that the reset loaded the texture once for the effect.
        EXPECT_EQ(vx::game::TextureCache::instance().useCount(sparkTexture), 1);
        playback->update();
        world.device.clearCalls();
        drawInScene(world.graphics, playback);
        const std::vector<std::uint64_t> textures = drawnTextures(world.device);
        ASSERT_EQ(textures.size(), 1u);
        // Any texture but 0 will do: what matters is that the draw was not left untextured by the
        // loss.
        EXPECT_NE(textures[0], 0u);
    });
}

TEST(EffectManagerTest, WithoutARendererEffectsPlayAsInvalidHandlesAndNothingIsDrawn) {
    inEffectWorld(Runtime::withoutRenderer, [](EffectWorld& world) {
        // The file that is fatal on our runtime loads without an error in this setup.
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/bad.efk");
        EXPECT_FALSE(EffectManager::instance().rendererReady());
        const SharedPtr<EffectPlayback> playback = effect->play(1, 2, 3);
        EXPECT_EQ(playback->handle(), platform::fx::kInvalidHandle);
        EXPECT_FALSE(playback->exists());
        vx::game::EffectQueue queue{playback};
        takeLog();
        EffectManager::instance().drawPlaybacks(queue);
        // The queue is emptied even though nothing is drawn, so playbacks do not stay alive in it.
        EXPECT_TRUE(queue.empty());
        world.graphics.onDeviceLost();
        world.graphics.resetDevice();
        // Covers the drawing as well as the loss and the reset. The prefix "Manager.draw" also
        // matches Manager.drawHandle.
        EXPECT_EQ(logOf({"Renderer.", "Manager.draw"}), Texts{});
    });
}

TEST(EffectManagerTest, OurRendererLeavesTheDeviceStatesAsItFoundThem) {
    inEffectWorld(Runtime::ours, [](EffectWorld& world) {
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/a.efk");
        const SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
        playback->update();
        // States away from the defaults, as a stage leaves them before its effects.
        world.graphics.setLighting(true);
        world.graphics.setFogEnabled(true);
        world.graphics.setCullMode(D3DCULL_CCW);
        world.graphics.setZEnabled(false);
        world.graphics.setAddressMode(D3DTADDRESS_WRAP);
        world.graphics.setBlendMode(3);
        world.graphics.setNoTexture();
        // Set on the device directly, so that the vertex format too has a known value to return
        // to.
        world.device.setFVF(vx::game::Vertex3D::fvf);
        // A copy, unlike the reference taken after the drawing, which follows the live state; a
        // reference here would compare the state with itself.
        const DeviceState before = world.device.state();
        world.device.clearCalls();
        drawInScene(world.graphics, playback);
        // Without a draw the states would match trivially, so the test stops here if nothing was
        // drawn.
        ASSERT_EQ(drawnTextures(world.device).size(), 1u) << "the effect was drawn";
        const DeviceState& after = world.device.state();
        EXPECT_EQ(after.renderStates, before.renderStates);
        EXPECT_EQ(after.stageStates, before.stageStates);
        // Only these three sampler states are compared; the check says nothing about the others.
        for (SamplerState state : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV, D3DSAMP_BORDERCOLOR}) {
            EXPECT_EQ(after.samplerState(state), before.samplerState(state)) << state;
        }
        EXPECT_EQ(after.fvf, before.fvf);
        EXPECT_EQ(after.textures, before.textures);
        EXPECT_EQ(after.world, before.world);
    });
}

TEST(EffectGLTest, AQueuedEffectLightsUpItsAreaOfTheScreen) {
    vx::test::expectInFreshProcess([] {
        const vx::test::ArchiveInWorkingDir archive(effectArchive);
        vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::openGL);
        harness.initialize();
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        const SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
        // The one step of this test: no panel updates the playback, so all passes show the
        // particles as they are after their birth.
        playback->update();
        // Four white additive quads 40 wide at the origin, 100 in front of the camera, queued on
        // the frame's 3D batch under its default projection (45 degrees), with the batch's states
        // away from the renderer's own, as a stage leaves them.
        class EffectPanel final : public vx::game::Panel {
        public:
            explicit EffectPanel(SharedPtr<EffectPlayback> playback) : playback_(std::move(playback)) {}
            ~EffectPanel() = default;
            void draw3D(vx::game::Graphics3D& graphics) override {
                graphics.setCamera({0, 0, -100}, {0, 0, 0});
                graphics.setLighting(true);
                graphics.setCullMode(D3DCULL_CCW);
                graphics.setAddressMode(D3DTADDRESS_WRAP);
                // Queues the playback instead of drawing it on the spot, so the states set above
                // belong to the batch and the renderer has to cope with them.
                graphics.drawEffect(playback_);
            }

        private:
            SharedPtr<EffectPlayback> playback_;
        };
        // The next panel's 3D drawing relies on the state cache: right after the effect pass the
        // GL device holds what the cache says (and depth writes are on again).
        class CachePanel final : public vx::game::Panel {
        public:
            ~CachePanel() = default;
            void draw3D(vx::game::Graphics3D&) override {
                GraphicManager& graphics = GraphicManager::instance();
                const vx::game::RenderStateCache& cache = graphics.renderStates();
                Device& device = *graphics.device();
                // Asks the device itself, not the cache, so that the two can be compared.
                const auto state = [&](RenderState which) {
                    std::uint32_t value = 0;
                    device.getRenderState(which, value);
                    return value;
                };
                std::uint32_t addressU = 0;
                device.getSamplerState(0, D3DSAMP_ADDRESSU, addressU);
                EXPECT_EQ(state(D3DRS_LIGHTING), cache.lighting ? 1u : 0u);
                EXPECT_EQ(state(D3DRS_CULLMODE), cache.cullMode);
                EXPECT_EQ(state(D3DRS_ZENABLE), cache.zEnabled ? 1u : 0u);
                EXPECT_EQ(state(D3DRS_FOGENABLE), cache.fogEnabled ? 1u : 0u);
                EXPECT_EQ(addressU, cache.addressMode);
                EXPECT_EQ(cache.blendMode, 0u);
                // The additive particles blend differently, so a value left over from the effect
                // pass would show here.
                EXPECT_EQ(state(D3DRS_DESTBLEND), std::uint32_t{D3DBLEND_INVSRCALPHA}) << "blend mode 0";
                EXPECT_EQ(state(D3DRS_ZWRITEENABLE), 1u);
                // Counts the visits, so that the test can tell passed checks from a panel that was
                // never drawn.
                ++checks;
            }
            int checks = 0;
        };
        // Added before the cache panel, whose checks are about what the effect pass leaves behind.
        vx::game::Window::instance().addChild(vx::makeShared<EffectPanel>(playback));
        const SharedPtr<CachePanel> cachePanel = vx::makeShared<CachePanel>();
        vx::game::Window::instance().addChild(cachePanel);
        harness.run(3);
        EXPECT_GT(cachePanel->checks, 0);
        ASSERT_EQ(harness.backBuffer().size(), 800u * 600u);
        // 40 units at 100 with a 45 degree field of view: about 290 pixels wide and high.
        for (const auto& [x, y] : {std::pair{400u, 300u}, {300u, 200u}, {500u, 400u}}) {
            // At distance 100 the view is 2 * 100 * tan(22.5 degrees), about 82.8 units high, for
            // 600 pixels. That is 7.2 pixels a unit, so the quads span columns 255 to 545 and rows
            // 155 to 445, and all three points lie inside.
            EXPECT_GT(harness.pixel(x, y) & 0xFF, 0x40u) << x << ", " << y;
        }
        // A corner, a point left of the quads and one above them, which must stay black: (200,
        // 300) is outside column 255 and (400, 100) above row 155.
        for (const auto& [x, y] : {std::pair{10u, 10u}, {200u, 300u}, {400u, 100u}}) {
            EXPECT_EQ(harness.pixel(x, y) & 0xFFFFFF, 0u) << x << ", " << y;
        }
    });
}

// ---- instance life on our runtime

TEST(EffectManagerTest, AFiniteEffectEndsAfterItsLastParticleAsItsOwnerStepsIt) {
    inEffectWorld(Runtime::ours, [](EffectWorld&) {
        // Four particles living 5 frames, born in frame 0.
        const SharedPtr<Effect> effect = loadEffect(u"data/effect/hit.efk");
        struct Case {
            const char* name;
            std::function<void(EffectPlayback&)> setUp;
            int steps; // until it has ended; 0: still there after 20
        };
        // The first step shows frame 0 and five more use up the life of 5, so the effect is gone
        // after 6. At double speed 6 / 2 = 3 steps do. Pausing stops the ageing, while hiding does
        // not.
        const Case cases[] = {
            {"normal speed", [](EffectPlayback&) {}, 6},
            {"double speed", [](EffectPlayback& p) { p.setSpeed(2); }, 3},
            {"paused", [](EffectPlayback& p) { p.setPaused(true); }, 0},
            {"hidden", [](EffectPlayback& p) { p.setShown(false); }, 6},
        };
        for (const Case& c : cases) {
            const SharedPtr<EffectPlayback> playback = effect->play(0, 0, 0);
            // A second instance of the same effect that is never stepped, to show that stepping
            // one leaves the other where it is.
            const SharedPtr<EffectPlayback> other = effect->play(0, 0, 0);
            c.setUp(*playback);
            int steps = 0;
            // The limit ends the loop for the paused case, which would otherwise run for ever.
            while (playback->exists() && steps < 20) {
                playback->update();
                ++steps;
            }
            // The paused playback reaches 20 steps but still exists, so it counts as 0, the mark
            // used in the table.
            EXPECT_EQ(playback->exists() ? 0 : steps, c.steps) << c.name;
            EXPECT_TRUE(other->exists()) << "only the stepped instance moves: " << c.name;
            // Ignored once it has ended.
            playback->setLocation(1, 2, 3);
            // The instance is gone but the handle is still held, so calls through it must do no
            // harm.
            playback->update();
        }
    });
}

} // namespace
