// The benchmark executable's entry: the benchmark library's runner, or the drawing or scene worker
// that a benchmark starts as a child process (the engine's singletons need a process of their own).
#include "tests/bench/DrawingWorker.h"
#include "tests/bench/SceneWorker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == bench::drawingWorkerSwitch) {
        return bench::runDrawingWorker(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (argc == 5 && std::string_view(argv[1]) == bench::sceneWorkerSwitch) {
        return bench::runSceneWorker(std::atoi(argv[2]), static_cast<bench::SceneAction>(std::atoi(argv[3])),
                                     std::atoi(argv[4]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
