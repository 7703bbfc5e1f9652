// One steady frame of the game on a real stage of the sample data: the scene's update alone and a
// whole pass of the main loop (update, draw, Present on the OpenGL device, software GL unless the
// environment says otherwise), with the allocations of each, the CPU and the draws of a pass,
// measured in a worker process after a warm-up of the heroine standing; then standing still or
// fighting with her attacks and arts.
#include "tests/bench/DrawingWorker.h"
#include "tests/bench/SceneWorker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The reply of a worker run on the stage; ok 0 when it did not start or answer.
bench::SceneReply runWorker(int stageId, bench::SceneAction action) {
    bench::SceneReply reply;
    int replies[2];
    if (pipe(replies) != 0) {
        return reply;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(replies[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        const std::string stage = std::to_string(stageId), output = std::to_string(replies[1]);
        const std::string mode(bench::sceneWorkerSwitch);
        const std::string acting = std::to_string(static_cast<int>(action));
        execl("/proc/self/exe", "vx_bench", mode.c_str(), stage.c_str(), acting.c_str(), output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(replies[1]);
    if (pid < 0 || !bench::readPipe(replies[0], &reply, sizeof reply)) {
        reply.ok = 0;
    }
    close(replies[0]);
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
    return reply;
}

void steadyFrame(benchmark::State& state) {
    const int stageId = static_cast<int>(state.range(0));
    const auto action = static_cast<bench::SceneAction>(state.range(1));
    for (auto _ : state) {
        const bench::SceneReply reply = runWorker(stageId, action);
        if (reply.ok != 1) {
            state.SkipWithError("the scene worker did not reach the stage");
            return;
        }
        state.SetIterationTime(reply.passMedianNs * 1e-9);
        state.counters["update_ms"] = reply.updateMedianNs * 1e-6;
        state.counters["pass_ms"] = reply.passMedianNs * 1e-6;
        state.counters["pass_p99_ms"] = reply.passP99Ns * 1e-6;
        state.counters["cpu/pass_ms"] = reply.passCpuNs * 1e-6;
        state.counters["draws/pass"] = reply.passDraws;
        state.counters["allocs/update"] = reply.updateAllocations;
        state.counters["allocs/pass"] = reply.passAllocations;
    }
}

// The grassland (101), the woods (1) and the cave (2); standing (0) and in a fight (1).
BENCHMARK(steadyFrame)
    ->Name("SteadyFrame")
    ->ArgNames({"stage", "fight"})
    ->ArgsProduct({{101, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
