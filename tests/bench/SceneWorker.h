#pragma once
// The steady game frame, measured in a child process: start-up on the OpenGL device and the
// sample data, a new game through the title, the stage of the given id, a warm-up of the heroine
// standing, then the time, CPU (the driver's threads included), draws and allocations of whole
// passes of the main loop (update, draw, Present) and of the scene's update alone. In a fight the
// heroine attacks and uses her arts through the measured passes.
#include <cstdint>
#include <string_view>

namespace bench {

inline constexpr std::string_view sceneWorkerSwitch = "--scene-worker";

enum class SceneAction : std::int32_t { standing, fight };

struct SceneReply {
    std::int32_t ok = 0; // 1 when the scene ran on the asked stage
    double passMedianNs = 0.0;
    double passP99Ns = 0.0;
    double updateMedianNs = 0.0;
    double passAllocations = 0.0;   // per pass
    double updateAllocations = 0.0; // per update
    double passCpuNs = 0.0;         // per pass
    double passDraws = 0.0;         // device draws per pass
};

// Runs the stage's frames and writes one SceneReply to fd output.
int runSceneWorker(int stageId, SceneAction action, int output);

} // namespace bench
