// The recording runtime that the effect glue's tests run on: the log, handle life, and loader
// traffic like our runtime's.
#include "platform/fx/test/RecordingRuntime.h"
#include "FxTestSupport.h"

#include <gtest/gtest.h>

namespace fx_test {
namespace {

using platform::gfx::Ref;

// Drives the recording manager and renderer through the same interface the glue uses, then
// compares the lines they log. SetUp installs factories that hand out the recording objects, so
// Manager::create and Renderer::create return those until TearDown clears the factories. Calls on
// the runtime go to log_, while texture loads and unloads go to textureLog_ through the loader the
// test supplies. The second test also checks how long instances live and when textures are
// returned.
class RecordingRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { installRecordingRuntime(log_); }
    // The factories outlast a single test, while the log they write to belongs to this fixture.
    // Clearing them keeps a later create call from reaching a destroyed log.
    void TearDown() override {
        setManagerFactory({});
        setRendererFactory({});
    }

    std::vector<std::string> textureLog_;
    FxCallLog log_;
};

TEST_F(RecordingRuntimeTest, LogsTheCallsOfTheGlueInOrder) {
    RecordingTarget target = makeRecordingTarget();
    Manager* manager = Manager::create(20000);
    Renderer* renderer = Renderer::create(*target.device, 20000);
    manager->setEffectLoader(std::make_unique<MemoryEffectLoader>(std::map<std::u16string, std::string>{
        {u"data/effect/hit.efk", "vxfx 1\nemitter sprite\n texture tex/a.png\nend\n"}}));
    manager->setSpriteRenderer(renderer->createSpriteRenderer());
    manager->setModelLoader(renderer->createModelLoader());
    // The texture map is empty, so the effect's one texture cannot be found. The effect is created
    // all the same, and only the load attempt is logged.
    manager->setTextureLoader(
        std::make_unique<ListTextureLoader>(std::map<std::u16string, TextureRef>{}, textureLog_));
    manager->setCoordinateSystem(CoordinateSystem::leftHanded);
    Effect* effect = Effect::create(manager, u"data/effect/hit.efk");
    ASSERT_NE(effect, nullptr);
    // A path the loader does not know gives null, and the attempt is still logged, with "= null"
    // at the end of its line.
    EXPECT_EQ(Effect::create(manager, u"data/effect/none.efk"), nullptr);
    const Handle h = manager->play(effect, 1, 2.5f, -3);
    manager->setAutoDrawing(h, false);
    manager->setScale(h, -1, 1, 1);
    manager->beginUpdate();
    manager->updateHandle(h, 1.0f);
    manager->endUpdate();
    Matrix44 view;
    // Matrices are logged row by row, so row 3, column 2 appears as the fifteenth of the sixteen
    // numbers.
    view.m[3][2] = 100;
    renderer->setCameraMatrix(view);
    renderer->beginRendering();
    manager->drawHandle(h);
    manager->draw();
    renderer->endRendering();
    EXPECT_TRUE(manager->exists(h));
    manager->stopEffect(h);
    EXPECT_FALSE(manager->exists(h));
    // Unloading leaves the effect object alive; releasing the last reference afterwards is what
    // logs its destruction.
    effect->unloadResources();
    effect->release();
    manager->destroy();
    renderer->destroy();

    const std::vector<std::string> expected = {
        "Manager.create(20000)",
        "Renderer.create(20000)",
        "Manager.setEffectLoader()",
        "Renderer.createSpriteRenderer()",
        "Manager.setSpriteRenderer(Sprite)",
        "Renderer.createModelLoader()",
        "Manager.setModelLoader()",
        "Manager.setTextureLoader()",
        "Manager.setCoordinateSystem(0)",
        "Manager.createEffect(data/effect/hit.efk)",
        "Manager.createEffect(data/effect/none.efk) = null",
        "Manager.play(data/effect/hit.efk, 1, 2.5, -3) = 0",
        "Manager.setAutoDrawing(0, false)",
        "Manager.setScale(0, -1, 1, 1)",
        "Manager.beginUpdate()",
        "Manager.updateHandle(0, 1)",
        "Manager.endUpdate()",
        "Renderer.setCameraMatrix(1 0 0 0 0 1 0 0 0 0 1 0 0 0 100 1)",
        "Renderer.beginRendering()",
        "Manager.drawHandle(0)",
        "Manager.draw()",
        "Renderer.endRendering()",
        "Manager.exists(0) = true",
        "Manager.stopEffect(0)",
        "Manager.exists(0) = false",
        "Effect(data/effect/hit.efk).unloadResources()",
        "Effect(data/effect/hit.efk).destroyed",
        "Manager.destroy()",
        "Renderer.destroy()",
    };
    // The whole list is compared, so an extra, missing or reordered call fails the test.
    EXPECT_EQ(log_.lines, expected);
    EXPECT_EQ(textureLog_, std::vector<std::string>{"load data/effect/tex/a.png"})
        << "a texture that could not be had is not given back";
}

TEST_F(RecordingRuntimeTest, TexturesGoThroughTheLoaderAndInstancesLiveUntilStoppedOrEnded) {
    RecordingTarget target = makeRecordingTarget();
    platform::gfx::Texture* made = nullptr;
    ASSERT_EQ(target.device->createTexture(4, 4, 1, 0, platform::gfx::D3DFMT_A8R8G8B8,
                                           platform::gfx::D3DPOOL_DEFAULT, &made),
              platform::gfx::D3D_OK);
    Ref<platform::gfx::Texture> texture(made);
    Manager* manager = Manager::create(10);
    manager->setEffectLoader(std::make_unique<MemoryEffectLoader>(std::map<std::u16string, std::string>{
        {u"fx/a.efk", "vxfx 1\nemitter sprite\n texture t.png\nend\nemitter ring\n texture t.png\nend\n"}}));
    manager->setTextureLoader(std::make_unique<ListTextureLoader>(
        std::map<std::u16string, TextureRef>{{u"fx/t.png", texture.get()}}, textureLog_));
    Effect* effect = Effect::create(manager, u"fx/a.efk");
    const Handle a = manager->play(effect, 0, 0, 0);
    const Handle b = manager->play(effect, 0, 0, 0);
    // The end call is reached through the recording type, so the cast also proves that the factory
    // supplied a recording manager.
    auto* recording = dynamic_cast<RecordingManager*>(manager);
    ASSERT_NE(recording, nullptr);
    // Ends one instance the way an effect that has played out would, without a stopEffect call.
    // The other instance of the same effect must go on existing.
    recording->end(a);
    EXPECT_FALSE(manager->exists(a));
    EXPECT_TRUE(manager->exists(b));
    EXPECT_EQ(manager->play(nullptr, 0, 0, 0), kInvalidHandle);
    // Both emitters name t.png, yet each round loads and unloads it once. This unload and reload
    // account for the middle two entries of the expected log.
    effect->unloadResources();
    effect->reloadResources();
    manager->destroy();
    // The final unload goes through the loader that was given to the manager, so the loader has to
    // remain usable until the effect lets go of it.
    effect->release(); // after its manager: the textures still go back
    EXPECT_EQ(textureLog_, (std::vector<std::string>{"load fx/t.png", "unload fx/t.png", "load fx/t.png",
                                                     "unload fx/t.png"}));
}

} // namespace
} // namespace fx_test
