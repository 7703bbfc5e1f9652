// The benchmark executable's entry: the benchmark library's runner, or the drawing worker that the
// drawing benchmark starts as a child process (the engine's singletons need a process of their own).
#include "tests/bench/DrawingWorker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == bench::drawingWorkerSwitch) {
        return bench::runDrawingWorker(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
