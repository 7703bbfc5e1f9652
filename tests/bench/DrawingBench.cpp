// The engine's whole 2D frame on the OpenGL device against SDL_Renderer (opengl driver) drawing the
// same picture, side by side in one run: rounds that alternate between the two renderers, with the
// ratio of their median frame times taken per round. Both draw in a worker process (headless,
// software GL unless the environment says otherwise): each frame alone to its finish, or as passes
// of a loop (the engine's main loop) timed from start to start. VX_BENCH_DRAWING_FRAMES sets the
// frames per renderer and round.
#include "tests/bench/DrawingWorker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::DrawingRequest;
using bench::Renderer;
using bench::SheetOrder;

constexpr int rounds = 5;
constexpr int warmUpFrames = 5;

int framesPerRound() {
    const char* value = std::getenv("VX_BENCH_DRAWING_FRAMES");
    const int frames = value == nullptr ? 0 : std::atoi(value);
    return frames > 0 ? frames : 40;
}

// The worker process, started at the first use and ended with the benchmark run.
class Worker {
public:
    Worker() {
        int requests[2], replies[2];
        if (pipe(requests) != 0 || pipe(replies) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(requests[1]);
            close(replies[0]);
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
            const std::string input = std::to_string(requests[0]), output = std::to_string(replies[1]);
            const std::string mode(bench::drawingWorkerSwitch);
            execl("/proc/self/exe", "vx_bench", mode.c_str(), input.c_str(), output.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(requests[0]);
        close(replies[1]);
        requests_ = requests[1];
        replies_ = replies[0];
        char status = 0;
        ready_ = pid_ > 0 && bench::readPipe(replies_, &status, 1) && status == 1;
    }

    ~Worker() {
        if (requests_ >= 0) {
            const DrawingRequest end;
            bench::writePipe(requests_, &end, sizeof end);
            close(requests_);
            close(replies_);
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
        }
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool ready() const { return ready_; }

    // Frame times in seconds, appended; false when the worker is gone.
    bool draw(const DrawingRequest& request, std::vector<double>& seconds, bench::DrawingReplyTail& tail) {
        std::vector<std::int64_t> times(static_cast<std::size_t>(request.frames));
        if (!ready_ || !bench::writePipe(requests_, &request, sizeof request) ||
            !bench::readPipe(replies_, times.data(), times.size() * sizeof(std::int64_t)) ||
            !bench::readPipe(replies_, &tail, sizeof tail)) {
            ready_ = false;
            return false;
        }
        for (const std::int64_t time : times) {
            seconds.push_back(static_cast<double>(time) * 1e-9);
        }
        return true;
    }

private:
    pid_t pid_ = -1;
    int requests_ = -1;
    int replies_ = -1;
    bool ready_ = false;
};

Worker& worker() {
    static Worker instance;
    return instance;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

struct Series {
    std::vector<double> all;
    std::uint64_t allocations = 0;
    std::uint64_t cpuNs = 0;
    int frames = 0;

    double cpuMsPerFrame() const { return static_cast<double>(cpuNs) * 1e-6 / frames; }
};

bool drawRound(Renderer renderer, SheetOrder order, bool loop, int sprites, int frames, Series& series,
               std::vector<double>& round) {
    bench::DrawingReplyTail tail;
    round.clear();
    if (!worker().draw({renderer, order, sprites, frames, loop ? 1 : 0}, round, tail)) {
        return false;
    }
    series.all.insert(series.all.end(), round.begin(), round.end());
    series.allocations += tail.allocations;
    series.cpuNs += tail.cpuNs;
    series.frames += frames;
    return true;
}

void drawing(benchmark::State& state, SheetOrder order, bool loop) {
    const int sprites = static_cast<int>(state.range(0));
    if (!worker().ready()) {
        state.SkipWithError("the drawing worker did not start");
        return;
    }
    const int frames = framesPerRound();
    for (auto _ : state) {
        Series engine, sdl, warmUp;
        std::vector<double> engineRound, sdlRound, ratios;
        const bool warm =
            drawRound(Renderer::engine, order, loop, sprites, warmUpFrames, warmUp, engineRound) &&
            drawRound(Renderer::sdl, order, loop, sprites, warmUpFrames, warmUp, sdlRound);
        for (int r = 0; warm && r < rounds; ++r) {
            if (!drawRound(Renderer::engine, order, loop, sprites, frames, engine, engineRound) ||
                !drawRound(Renderer::sdl, order, loop, sprites, frames, sdl, sdlRound)) {
                break;
            }
            ratios.push_back(percentile(engineRound, 0.5) / percentile(sdlRound, 0.5));
        }
        if (ratios.size() != rounds) {
            state.SkipWithError("the drawing worker stopped");
            return;
        }
        const double median = percentile(engine.all, 0.5);
        state.SetIterationTime(median);
        state.counters["engine_ms"] = median * 1e3;
        state.counters["engine_p99_ms"] = percentile(engine.all, 0.99) * 1e3;
        state.counters["sdl_ms"] = percentile(sdl.all, 0.5) * 1e3;
        state.counters["sdl_p99_ms"] = percentile(sdl.all, 0.99) * 1e3;
        state.counters["ratio"] = percentile(ratios, 0.5);
        state.counters["engine_cpu_ms"] = engine.cpuMsPerFrame();
        state.counters["sdl_cpu_ms"] = sdl.cpuMsPerFrame();
        state.counters["cpu_ratio"] = engine.cpuMsPerFrame() / sdl.cpuMsPerFrame();
        state.counters["allocs/frame"] = static_cast<double>(engine.allocations) / engine.frames;
    }
}

void alternating(benchmark::State& state) {
    drawing(state, SheetOrder::alternating, false);
}

void grouped(benchmark::State& state) {
    drawing(state, SheetOrder::grouped, false);
}

// The engine through its main loop, SDL_Renderer in a loop of its own.
void mainLoop(benchmark::State& state) {
    drawing(state, SheetOrder::alternating, true);
}

// Once each at 200, 600 and 2000 sprites, timed by the worker.
void spriteCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(200)->Arg(600)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(alternating)->Name("Drawing/alternating")->Apply(spriteCounts);
BENCHMARK(mainLoop)->Name("Drawing/mainLoop")->Apply(spriteCounts);
BENCHMARK(grouped)->Name("Drawing/grouped")->Apply(spriteCounts);

} // namespace
