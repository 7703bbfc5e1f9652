// Our renderer on the recording device: what a queued effect sends, what it leaves behind, the
// shapes' quads, batches, limits and the lost device.
#include "platform/fx/runtime/ParticleRenderer.h"
#include "FxTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace fx_test {
namespace {

using namespace platform::gfx;

// Runs the particle renderer against a recording device and checks the device calls it makes and
// the state it leaves behind. The fixture's start builds the renderer and manager, play adds an
// instance, step advances it, and render performs one pass. The reading helpers look only at the
// calls of the latest render, because each render clears the recording first. Draw calls need an
// open scene; tests that look only at uploaded vertices do without one.
struct DrawCall {
    std::int32_t base;
    std::uint32_t minIndex, vertices, startIndex, primitives;
};

class ParticleRendererTest : public ::testing::Test {
protected:
    // The target exists before start is called, so a test can create textures or script refused
    // calls before a renderer asks the device for anything.
    void SetUp() override { target_ = makeRecordingTarget(); }

    // Our renderer and a manager drawing through it, with the given files and textures.
    void start(std::map<std::u16string, std::string> files, std::int32_t maxSquares = 1000,
               std::map<std::u16string, TextureRef> textures = {}) {
        renderer_ = RendererPtr(Renderer::create(*target_.device, maxSquares));
        ASSERT_NE(renderer_, nullptr);
        manager_ = makeManager(std::move(files));
        manager_->setSpriteRenderer(renderer_->createSpriteRenderer());
        manager_->setRibbonRenderer(renderer_->createRibbonRenderer());
        manager_->setTrackRenderer(renderer_->createTrackRenderer());
        manager_->setRingRenderer(renderer_->createRingRenderer());
        manager_->setModelRenderer(renderer_->createModelRenderer());
        manager_->setTextureLoader(std::make_unique<ListTextureLoader>(std::move(textures), textureLog_));
        // Matrix44 starts as the identity, so by default the camera's right is world +x and its up
        // is world +y. Sprite corners can then be read directly as world offsets from the centre.
        renderer_->setCameraMatrix(Matrix44{});
        renderer_->setProjectionMatrix(Matrix44{});
    }

    // As the engine plays: drawn only when queued.
    Handle play(const char16_t* path, float x = 0, float y = 0, float z = 0) {
        // The effect is kept in the fixture, so it stays referenced while its instances are played
        // and drawn.
        effects_.push_back(loadEffect(*manager_, path));
        const Handle handle = manager_->play(effects_.back().get(), x, y, z);
        manager_->setAutoDrawing(handle, false);
        return handle;
    }

    // One rendering pass drawing these handles, as the engine's 3D flush does it; the calls it
    // made are left in the recording.
    void render(std::initializer_list<Handle> handles) {
        // This drops the calls recorded by loading, buffer creation and earlier passes. The device
        // state is held apart from the call list, so it can still be compared before and after a
        // pass.
        recording().clearCalls();
        renderer_->beginRendering();
        for (const Handle h : handles) {
            manager_->drawHandle(h);
        }
        // The handles given come first, then draw adds the instances whose automatic drawing is
        // on. Those queued through play have it off, so draw passes over them.
        manager_->draw();
        renderer_->endRendering();
    }

    RecordingDevice& recording() { return target_.recording(); }

    std::vector<DrawCall> draws() {
        std::vector<DrawCall> result;
        for (const RecordedCall& call : recording().calls()) {
            if (call.op == DeviceOp::DrawIndexedPrimitive) {
                EXPECT_EQ(call.args[0], D3DPT_TRIANGLELIST);
                result.push_back(
                    {static_cast<std::int32_t>(call.args[1]), static_cast<std::uint32_t>(call.args[2]),
                     static_cast<std::uint32_t>(call.args[3]), static_cast<std::uint32_t>(call.args[4]),
                     static_cast<std::uint32_t>(call.args[5])});
            }
        }
        return result;
    }

    // Each quad is two triangles, so a draw of 10 primitives counts as 5 quads.
    std::size_t drawnQuads() {
        std::size_t quads = 0;
        for (const DrawCall& draw : draws()) {
            quads += draw.primitives / 2;
        }
        return quads;
    }

    // The vertices of the pass, as uploaded.
    std::vector<QuadVertex> uploaded() {
        // Takes the first unlock that carries data, so it relies on the vertex upload being the
        // first one of the pass. A pass that uploaded nothing gives an empty vector.
        for (const RecordedCall& call : recording().calls()) {
            if (call.op == DeviceOp::Unlock && !call.data.empty()) {
                std::vector<QuadVertex> vertices(call.data.size() / sizeof(QuadVertex));
                std::memcpy(vertices.data(), call.data.data(), vertices.size() * sizeof(QuadVertex));
                return vertices;
            }
        }
        return {};
    }

    // Finds the first call whose text matches exactly. The -1 for a missing call sorts before
    // every real index, so a check that one call precedes another also needs a check that it was
    // found.
    std::ptrdiff_t indexOf(const std::string& text) {
        const std::vector<std::string> texts = recording().callTexts();
        const auto found = std::find(texts.begin(), texts.end(), text);
        return found == texts.end() ? -1 : found - texts.begin();
    }

    // The Ref takes over the reference that createTexture hands out instead of adding one, so a
    // fresh texture has a count of 1.
    Ref<Texture> makeTexture() {
        Texture* texture = nullptr;
        EXPECT_EQ(target_.device->createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture),
                  D3D_OK);
        return Ref<Texture>(texture);
    }

    // Members are destroyed from the bottom up: the effects go first, then the manager, the
    // renderer, the device target and last the log. The texture loader writes to the log, so it
    // must outlive the manager and effects.
    std::vector<std::string> textureLog_;
    RecordingTarget target_;
    RendererPtr renderer_;
    ManagerPtr manager_;
    std::vector<EffectPtr> effects_;
};

// One particle of size 4 puts the corners 2 units either side of its centre, and one constant
// colour reaches the vertices unchanged. Tests can therefore state exact values.
const std::string kDot =
    "vxfx 1\nemitter sprite\n burst 1\n life 9 9\n size 4 4\n color FF00FF00 FF00FF00\nend\n";

// The states set first differ from those the pass needs, such as fog and alpha test switched on,
// so both a state the renderer forgets to set and one it forgets to restore will show.
TEST_F(ParticleRendererTest, AQueuedEffectDrawsAndLeavesEveryStateAsItFoundIt) {
    Ref<Texture> engineTexture = makeTexture();
    start({{u"dot.efk", kDot}});
    Device& d = *target_.device;
    // States as the engine's 3D batch may leave them.
    d.setRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d.setRenderState(D3DRS_ALPHATESTENABLE, 1);
    d.setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    d.setRenderState(D3DRS_ALPHAREF, 16);
    d.setRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    d.setRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
    d.setRenderState(D3DRS_FOGENABLE, 1);
    d.setRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    d.setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d.setSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    d.setSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
    d.setTexture(0, engineTexture.get());
    d.setFVF(0x152);
    // A world matrix other than the identity makes a missing restore visible; an identity left
    // behind would otherwise compare equal.
    d.setTransform(D3DTS_WORLD, glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)));
    ASSERT_EQ(d.beginScene(), D3D_OK);

    const Handle h = play(u"dot.efk", 10, 20, 5);
    step(*manager_, h);
    // Taken after stepping and directly before the pass, so any difference in the later snapshot
    // comes from the pass alone.
    const DeviceState before = recording().state();
    render({h});
    const DeviceState after = recording().state();

    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(drawnQuads(), 1u);
    // One quad from the start of the buffers: triangle list, base vertex 0, lowest index 0, 4
    // vertices, start index 0, 2 triangles.
    const std::ptrdiff_t draw = indexOf("DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)");
    ASSERT_GE(draw, 0);
    for (const char* state :
         {"SetRenderState(ZWRITEENABLE, 0)", "SetRenderState(ZENABLE, 1)",
          "SetRenderState(ALPHATESTENABLE, 0)", "SetRenderState(CULLMODE, 1)", "SetRenderState(LIGHTING, 0)",
          "SetRenderState(FOGENABLE, 0)", "SetRenderState(SRCBLEND, 5)", "SetRenderState(DESTBLEND, 6)",
          "SetTextureStageState(0, COLOROP, 2)", "SetTexture(0, 0)", "SetFVF(0x142)"}) {
        // Both checks are needed: the first proves the call was made, the second that it came
        // before the draw it should affect.
        const std::ptrdiff_t at = indexOf(state);
        EXPECT_GE(at, 0) << state;
        EXPECT_LT(at, draw) << state;
    }

    EXPECT_EQ(after.renderStates, before.renderStates);
    EXPECT_EQ(after.stageStates, before.stageStates);
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_EQ(after.fvf, before.fvf);
    EXPECT_EQ(after.world, before.world);
    EXPECT_EQ(after.viewport.width, before.viewport.width);
    // Sampler states 0 to 7 are compared on each stage. Only the magnification and minification
    // filters of stage 0 are exempt; the same filters on other stages must come back unchanged.
    for (std::uint32_t stage = 0; stage < kStageCount; ++stage) {
        for (std::uint32_t state = 0; state < 8; ++state) {
            if (stage == 0 && (state == D3DSAMP_MAGFILTER || state == D3DSAMP_MINFILTER)) {
                continue; // the engine resets the filters itself
            }
            EXPECT_EQ(after.samplerStates[stage][state], before.samplerStates[stage][state]) << state;
        }
    }
    // The texture is still bound to stage 0 here, so the expected count of 1 also shows that this
    // device does not count a binding as a reference.
    EXPECT_EQ(engineTexture->referenceCount(), 1u) << "the saved texture reference is given back";
    d.endScene();
}

TEST_F(ParticleRendererTest, ASpriteFacesTheCameraAndMirrorsWithANegativeScale) {
    start({{u"dot.efk", kDot}});
    const Handle h = play(u"dot.efk", 10, 20, 5);
    step(*manager_, h);
    render({h}); // no scene: the draw is refused, the upload is still recorded
    const std::vector<QuadVertex> quad = uploaded();
    ASSERT_EQ(quad.size(), 4u);
    // Columns are x, y, z, u, v. The centre (10, 20, 5) with half size 2 gives x 8 to 12 and y 18
    // to 22. Corners run top left, top right, bottom left, bottom right, and v grows downwards.
    const float expected[4][5] = {{8, 22, 5, 0, 0}, {12, 22, 5, 1, 0}, {8, 18, 5, 0, 1}, {12, 18, 5, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glm::vec3(quad[i].x, quad[i].y, quad[i].z),
                  glm::vec3(expected[i][0], expected[i][1], expected[i][2]));
        EXPECT_EQ(quad[i].u, expected[i][3]);
        EXPECT_EQ(quad[i].v, expected[i][4]);
        EXPECT_EQ(quad[i].color, 0xFF00FF00u);
    }
    // A negative x scale swaps the corner positions around the centre but leaves the texture
    // coordinates with their vertices: vertex 0 moves from x 8 to 12 and keeps u 0.
    manager_->setScale(h, -1, 1, 1);
    render({h});
    const std::vector<QuadVertex> mirrored = uploaded();
    ASSERT_EQ(mirrored.size(), 4u);
    EXPECT_EQ(mirrored[0].x, 12.0f) << "the texture's left edge is now on the right";
    EXPECT_EQ(mirrored[1].x, 8.0f);
    EXPECT_EQ(mirrored[0].u, 0.0f);

    // A camera looking along world x (its right is world -z): the quad turns with it.
    manager_->setScale(h, 1, 1, 1);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(-50, 20, 5), glm::vec3(10, 20, 5), glm::vec3(0, 1, 0));
    Matrix44 camera;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // A GLM column becomes a row here, which puts the translation in the last row, as the
            // renderer's row-vector matrices expect.
            camera.m[r][c] = view[r][c];
        }
    }
    renderer_->setCameraMatrix(camera);
    render({h});
    const std::vector<QuadVertex> turned = uploaded();
    ASSERT_EQ(turned.size(), 4u);
    // With right along -z, the top left corner is the centre minus 2 right plus 2 up: (10, 22, 7).
    // The bottom right one lies at z 3. A tolerance is used because building the view matrix
    // rounds.
    EXPECT_NEAR(turned[0].x, 10.0f, 1e-5f);
    EXPECT_NEAR(turned[0].y, 22.0f, 1e-5f);
    EXPECT_NEAR(turned[0].z, 7.0f, 1e-5f);
    EXPECT_NEAR(turned[3].z, 3.0f, 1e-5f);
}

TEST_F(ParticleRendererTest, OnlyShownHandlesDrawAndAutomaticDrawingPicksTheRest) {
    start({{u"dot.efk", kDot}});
    const Handle queued = play(u"dot.efk");
    const Handle automatic = play(u"dot.efk");
    const Handle hidden = play(u"dot.efk");
    // The play helper turned automatic drawing off for all three instances, so only this one is
    // left for draw to pick up.
    manager_->setAutoDrawing(automatic, true);
    manager_->setShown(hidden, false);
    for (const Handle h : {queued, automatic, hidden}) {
        step(*manager_, h);
    }
    ASSERT_EQ(target_.device->beginScene(), D3D_OK);
    render({});
    EXPECT_EQ(drawnQuads(), 1u) << "draw takes the automatic one only";
    // The hidden instance is named explicitly and still adds no quad: being hidden wins over being
    // queued.
    render({queued, hidden});
    EXPECT_EQ(drawnQuads(), 2u) << "the queued one, then the automatic one";
    target_.device->endScene();
}

TEST_F(ParticleRendererTest, AnEmptyPassTouchesNothing) {
    start({{u"dot.efk", kDot}});
    const Handle h = play(u"dot.efk");
    // Beginning and ending a pass may not make a recorded call on their own; state changes have to
    // wait until there is something to draw.
    render({h}); // not stepped yet: no particle
    EXPECT_TRUE(recording().calls().empty());
}

TEST_F(ParticleRendererTest, RunsOfOneTextureAndBlendModeDrawTogether) {
    Ref<Texture> spark = makeTexture();
    const std::string text = "vxfx 1\n"
                             "emitter sprite\n texture tex/spark.png\n blend 1\n burst 2\nend\n"
                             "emitter sprite\n texture tex/spark.png\n blend 1\n burst 1\nend\n"
                             "emitter ring\n blend 3\n burst 1\n ring 5 0.5\nend\n";
    // The effect names its texture relative to its own folder, so tex/spark.png is looked up as
    // data/effect/tex/spark.png. Two emitters use it, yet the log expects a single load.
    start({{u"data/effect/two.efk", text}}, 1000, {{u"data/effect/tex/spark.png", spark.get()}});
    const Handle h = play(u"data/effect/two.efk");
    EXPECT_EQ(textureLog_, std::vector<std::string>{"load data/effect/tex/spark.png"});
    step(*manager_, h);
    ASSERT_EQ(target_.device->beginScene(), D3D_OK);
    render({h});
    const std::vector<DrawCall> calls = draws();
    // The first two emitters give 2 + 1 quads with equal texture and blend mode, hence one draw of
    // 6 triangles and 18 indices. The ring differs in both, so it starts a second draw at index
    // 18.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].primitives, 6u) << "three sprites of one texture and blend";
    EXPECT_EQ(calls[1].startIndex, 18u);
    EXPECT_EQ(calls[1].primitives, 10u) << "a ring of five segments";
    const std::string texture = "SetTexture(0, " + std::to_string(spark->id()) + ")";
    EXPECT_LT(indexOf(texture), indexOf("SetRenderState(SRCBLEND, 1)"))
        << "the ring is untextured and multiplies";
    EXPECT_GE(indexOf("SetTextureStageState(0, COLOROP, 4)"), 0);
    // Source factor zero with the source colour as destination factor multiplies what is already
    // in the target.
    EXPECT_GE(indexOf("SetRenderState(DESTBLEND, 3)"), 0);
    target_.device->endScene();
}

TEST_F(ParticleRendererTest, RibbonsJoinAnEmittersParticles) {
    const std::string text = "vxfx 1\nemitter ribbon\n frames 0 3\n rate 1\n life 50 50\n velocity 1 0 0\n"
                             " size 2 2\nend\n";
    start({{u"ribbon.efk", text}});
    const Handle h = play(u"ribbon.efk");
    // One step emits one particle. A ribbon quad spans two neighbouring particles, so a single one
    // yields nothing to upload.
    step(*manager_, h);
    render({h});
    EXPECT_TRUE(uploaded().empty()) << "one particle makes no ribbon";
    step(*manager_, h, 3);
    render({h});
    const std::vector<QuadVertex> strip = uploaded();
    ASSERT_EQ(strip.size(), 12u) << "four particles, three quads";
    // Oldest first: x = 3, 2, 1, 0, each one unit above and below the line.
    EXPECT_EQ(glm::vec2(strip[0].x, std::abs(strip[0].y)), glm::vec2(3, 1));
    // Within a quad, vertices 0 and 2 are the two sides at the older particle, and vertices 1 and
    // 3 those at the newer one. Taking the absolute y leaves open which side comes first.
    EXPECT_EQ(glm::vec2(strip[1].x, std::abs(strip[1].y)), glm::vec2(2, 1));
    EXPECT_EQ(strip[0].y, -strip[2].y);
    // Index 9 is vertex 1 of the third quad, at the newest particle, which is still at the
    // emitter's origin.
    EXPECT_EQ(strip[9].x, 0.0f);
    EXPECT_EQ(strip[9].u, 1.0f);
}

TEST_F(ParticleRendererTest, QuadsBeyondThePassesRoomAreDroppedAndChunksKeepToSixteenBitIndices) {
    const std::string text = "vxfx 1\nemitter ring\n burst 1000\n ring 64 0.5\nend\n";
    // A burst of 1000 rings with 64 segments asks for 64000 quads, while the renderer has room for
    // 20000.
    start({{u"many.efk", text}}, 20000);
    const Handle h = play(u"many.efk");
    step(*manager_, h);
    ASSERT_EQ(target_.device->beginScene(), D3D_OK);
    render({h});
    const std::vector<DrawCall> calls = draws();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].base, 0);
    // Sixteen-bit indices reach 65536 vertices, which is 16384 quads or 32768 triangles. The
    // second draw moves the base vertex on by 65536 so its indices start at 0 again, and carries
    // the remaining 3616 quads as 7232 triangles.
    EXPECT_EQ(calls[0].vertices, 65536u);
    EXPECT_EQ(calls[0].primitives, 32768u);
    EXPECT_EQ(calls[1].base, 65536);
    EXPECT_EQ(calls[1].minIndex, 0u);
    EXPECT_EQ(calls[1].primitives, 2u * (20000 - 16384));
    target_.device->endScene();
}

TEST_F(ParticleRendererTest, TheBuffersGoWithALostDeviceAndComeBackAfterTheReset) {
    start({{u"dot.efk", kDot}});
    const Handle h = play(u"dot.efk");
    step(*manager_, h);
    EXPECT_EQ(recording().liveDefaultPoolResources(), 2u);
    // The default-pool buffers must be gone before the reset, because Direct3D refuses to reset a
    // device while such resources are alive.
    renderer_->onLostDevice();
    EXPECT_EQ(recording().liveDefaultPoolResources(), 0u);
    PresentParameters parameters = recording().presentParameters();
    ASSERT_EQ(target_.device->reset(parameters), D3D_OK);
    render({h});
    EXPECT_TRUE(recording().calls().empty()) << "nothing to draw with while lost";
    renderer_->onResetDevice();
    EXPECT_EQ(recording().liveDefaultPoolResources(), 2u);
    ASSERT_EQ(target_.device->beginScene(), D3D_OK);
    // The instance played before the loss is drawn again without being replayed: particles live in
    // the manager, and only the buffers went with the device.
    render({h});
    EXPECT_EQ(drawnQuads(), 1u);
    target_.device->endScene();
}

TEST_F(ParticleRendererTest, BuffersTheDeviceRefusesLeaveNoRendererOrDrawNothing) {
    recording().script(DeviceOp::CreateVertexBuffer, {D3DERR_OUTOFVIDEOMEMORY});
    EXPECT_EQ(Renderer::create(*target_.device, 100), nullptr);
    // Here the vertex buffer is created before the index buffer is refused. The zero count below
    // shows that the half-built renderer gives the first buffer back.
    recording().script(DeviceOp::CreateIndexBuffer, {D3DERR_OUTOFVIDEOMEMORY});
    EXPECT_EQ(Renderer::create(*target_.device, 100), nullptr);
    EXPECT_EQ(recording().liveDefaultPoolResources(), 0u);

    start({{u"dot.efk", kDot}});
    const Handle h = play(u"dot.efk");
    step(*manager_, h);
    renderer_->onLostDevice();
    // The scripted refusal covers one call only, so the reset below fails to make its buffers and
    // the following lost and reset pair succeeds.
    recording().script(DeviceOp::CreateVertexBuffer, {D3DERR_OUTOFVIDEOMEMORY});
    renderer_->onResetDevice();
    render({h});
    EXPECT_TRUE(uploaded().empty());
    renderer_->onLostDevice();
    renderer_->onResetDevice();
    render({h});
    EXPECT_EQ(uploaded().size(), 4u) << "the next reset makes them";
}

} // namespace
} // namespace fx_test
