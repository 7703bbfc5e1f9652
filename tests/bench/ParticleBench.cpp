// The particle runtime on a busy effect: a thousand sprites, rings and a ribbon, never ending.
// Updating one frame of it, and drawing it through the runtime's renderer on the recording device.
#include "tests/bench/AllocationCount.h"
#include "tests/platform/fx/FxTestSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

using namespace platform;

// Open windows keep every emitter going; the sprites reach the cap of 1000 living particles.
constexpr std::string_view busyEffect = "vxfx 1\n"
                                        "loop 1\n"
                                        "emitter sprite\n frames 0 -1\n burst 200\n rate 25\n life 40 60\n"
                                        " position 0 0 0 spread 40 40 4\n velocity 0 2 0 spread 3 3 1\n"
                                        " accel 0 -0.05 0\n size 24 4\n spin -5 5\n color FFFFFFFF 00FF8040\n"
                                        " flipbook 4 4 2\nend\n"
                                        "emitter ring\n frames 0 -1\n rate 2\n life 20 30\n size 8 120\n"
                                        " ring 24 0.7\n blend 1\nend\n"
                                        "emitter ribbon\n frames 0 -1\n rate 1\n life 60 60\n"
                                        " velocity 1 0 0 spread 0 2 0\n size 12 2\nend\n";
// Frames played before measuring, so that every emitter holds its steady count.
constexpr int warmUpFrames = 120;
// As the engine makes its runtime.
constexpr std::int32_t maxInstances = 20000;
constexpr std::int32_t maxSquares = 20000;

// A manager playing the busy effect once, warmed up to its steady state.
struct BusyScene {
    fx_test::ManagerPtr manager =
        fx_test::makeManager({{u"busy.efk", std::string(busyEffect)}}, maxInstances);
    fx_test::EffectPtr effect;
    fx::Handle handle = fx::kInvalidHandle;

    bool start() {
        effect = fx_test::loadEffect(*manager, u"busy.efk");
        if (effect == nullptr) {
            return false;
        }
        handle = manager->play(effect.get(), 0.0f, 0.0f, 100.0f);
        manager->setAutoDrawing(handle, false);
        fx_test::step(*manager, handle, warmUpFrames);
        return manager->exists(handle);
    }

    double particles() const {
        std::size_t count = 0;
        for (const fx::ParticleEmitter& emitter : manager->instance(handle)->emitters()) {
            count += emitter.particles().size();
        }
        return static_cast<double>(count);
    }
};

void update(benchmark::State& state) {
    BusyScene scene;
    if (!scene.start()) {
        state.SkipWithError("the busy effect did not load");
        return;
    }
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        fx_test::step(*scene.manager, scene.handle);
    }
    allocations.report();
    state.counters["particles"] = scene.particles();
}

// One rendering pass of the queued effect, as the engine's 3D flush makes it. The recording
// device keeps a record of every call, which is cleared each pass.
void draw(benchmark::State& state) {
    const fx_test::RecordingTarget target = fx_test::makeRecordingTarget();
    BusyScene scene;
    if (!target.device || !scene.start()) {
        state.SkipWithError("no recording device or no busy effect");
        return;
    }
    const fx_test::RendererPtr renderer(fx::Renderer::create(*target.device, maxSquares));
    if (renderer == nullptr) {
        state.SkipWithError("the renderer made no device buffers");
        return;
    }
    for (const fx::ShapeKind kind : {fx::ShapeKind::sprite, fx::ShapeKind::ribbon, fx::ShapeKind::track,
                                     fx::ShapeKind::ring, fx::ShapeKind::model}) {
        scene.manager->setShapeRenderer(kind, renderer->createShapeRenderer(kind));
    }
    renderer->setCameraMatrix(fx::Matrix44{});
    renderer->setProjectionMatrix(fx::Matrix44{});
    gfx::RecordingDevice& recording = target.recording();
    std::size_t calls = 0;
    for (auto _ : state) {
        recording.clearCalls();
        renderer->beginRendering();
        scene.manager->drawHandle(scene.handle);
        renderer->endRendering();
        calls = recording.calls().size();
    }
    state.counters["particles"] = scene.particles();
    state.counters["deviceCalls"] = static_cast<double>(calls);
}

BENCHMARK(update)->Name("Particles/update/busy");
BENCHMARK(draw)->Name("Particles/draw/busy");

} // namespace
