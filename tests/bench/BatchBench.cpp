// The frame's 2D batch on the recording device: sprites of one sheet (one draw record), and a mix
// of sheet pieces, rotated sprites of a padded texture and filled rectangles under changing blend
// modes. "add" times the drawing calls alone, "frame" a whole drawn frame: the frame object, the
// sprites, the flush to the device and its release.
#include "engine/core/MakeShared.h"
#include "engine/game/DivImage.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/TextureImage.h"
#include "tests/bench/AllocationCount.h"
#include "tests/support/engine/FilledTexture.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using vx::SharedPtr;
using vx::game::Graphics2D;
using vx::game::Image;

// Each sprite is a quad, six vertices once merged into a list: 600 fill most of the 4096-vertex
// batch without an overflow flush.
constexpr int spritesPerFrame = 600;
constexpr int sheetCells = 64;

enum Scene { oneSheet, mixed };

SharedPtr<Image> textureImage(std::uint32_t width, std::uint32_t height) {
    return vx::makeShared<vx::game::TextureImage>(
        SharedPtr<vx::game::Texture>(vx::makeShared<vx::test::FilledTexture>(width, height)));
}

// The engine on the recording device with power-of-two textures, and the images the scenes draw.
// Made once per process, as the engine's singletons are.
struct Engine {
    vx::test::MainLoopHarness harness{vx::test::GraphicsBackend::recording};
    std::vector<SharedPtr<Image>> pieces;
    SharedPtr<Image> padded;

    Engine() {
        harness.recording()->caps.textureCaps = platform::gfx::D3DPTEXTURECAPS_POW2;
        harness.initialize();
        const SharedPtr<Image> sheet = textureImage(256, 256);
        for (int cell = 0; cell < sheetCells; ++cell) {
            pieces.push_back(vx::makeShared<vx::game::DivImage>(sheet, cell % 8 * 32, cell / 8 * 32, 32, 32));
        }
        // 48 x 48 in a 64 x 64 texture: its draws copy the vertices to scale them.
        padded = textureImage(48, 48);
    }

    platform::gfx::RecordingDevice& device() const { return *harness.recordingDevice(); }
};

Engine& engine() {
    static Engine instance;
    return instance;
}

void drawScene(Graphics2D& graphics, const Engine& engine, Scene scene) {
    for (int i = 0; i < spritesPerFrame; ++i) {
        const auto x = static_cast<float>(i * 13 % 800);
        const auto y = static_cast<float>(i * 7 % 600);
        const SharedPtr<Image>& piece = engine.pieces[i % sheetCells];
        if (scene == oneSheet) {
            graphics.drawImage(piece, i % 2 == 0, x, y);
            continue;
        }
        graphics.blendMode = static_cast<std::uint32_t>(i / 50 % 2);
        switch (i % 3) {
        case 0:
            graphics.drawImage(piece, false, x, y);
            break;
        case 1:
            engine.padded->drawRotated(graphics, x, y, 0.01f * static_cast<float>(i), 1.5f, false);
            break;
        default:
            graphics.fillRect(0x80FF0000, x, y, 16.0f, 8.0f);
            break;
        }
    }
    graphics.blendMode = 0;
}

template <Scene scene>
void add(benchmark::State& state) {
    const Engine& bench = engine();
    SharedPtr<vx::game::GraphicDevice> frame = vx::game::GraphicManager::instance().createGraphicDevice();
    Graphics2D& graphics = frame->graphics2D();
    std::uint64_t allocations = 0;
    double records = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationsOnThisThread();
        drawScene(graphics, bench, scene);
        allocations += bench::allocationsOnThisThread() - before;
        state.PauseTiming();
        records = static_cast<double>(graphics.records().size());
        graphics.flush();
        bench.device().clearCalls();
        state.ResumeTiming();
    }
    frame.reset();
    bench.device().clearCalls();
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["records"] = records;
    state.SetItemsProcessed(state.iterations() * spritesPerFrame);
}

// The frame object is one allocation by design; the recording device adds its own records of
// every call (deviceCalls) to the count.
template <Scene scene>
void frame(benchmark::State& state) {
    const Engine& bench = engine();
    vx::game::GraphicManager& manager = vx::game::GraphicManager::instance();
    double calls = 0;
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        SharedPtr<vx::game::GraphicDevice> frame = manager.createGraphicDevice();
        drawScene(frame->graphics2D(), bench, scene);
        frame.reset();
        calls = static_cast<double>(bench.device().calls().size());
        bench.device().clearCalls();
    }
    allocations.report();
    state.counters["deviceCalls"] = calls;
}

BENCHMARK(add<oneSheet>)->Name("Batch2D/add/oneSheet");
BENCHMARK(add<mixed>)->Name("Batch2D/add/mixed");
BENCHMARK(frame<oneSheet>)->Name("Batch2D/frame/oneSheet");
BENCHMARK(frame<mixed>)->Name("Batch2D/frame/mixed");

} // namespace
