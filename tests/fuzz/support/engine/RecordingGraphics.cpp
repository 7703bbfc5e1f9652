#include "tests/fuzz/support/engine/RecordingGraphics.h"

#include "tests/support/engine/MainLoopHarness.h"

namespace vx::fuzz {

platform::gfx::RecordingDevice& recordingDevice() {
    static test::MainLoopHarness* const harness = [] {
        // Lives until the process ends, as the engine's singletons do.
        auto* started = new test::MainLoopHarness(test::GraphicsBackend::recording);
        started->initialize();
        return started;
    }();
    return *harness->recordingDevice();
}

} // namespace vx::fuzz
