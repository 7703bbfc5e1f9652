#pragma once
// Start-up of the engine as the game does it, on a chosen graphics backend, headless, with the
// window in the foreground and the virtual clock; then the real main loop for a number of passes,
// with the back buffer read back as ARGB pixels.
//
// The engine's singletons are made once per process: use one harness per fresh process
// (tests/support/FreshProcess.h).
#include "engine/core/SharedPtr.h"
#include "engine/game/FrameListener.h"
#include "engine/game/Panel.h"
#include "platform/gfx/RefCounted.h"
#include "platform/gfx/test/RecordingDirect3D.h"
#include "tests/support/ScopedOptions.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vx::test {

enum class GraphicsBackend { recording, openGL };

// What start-up takes from the configuration.
struct StartSettings {
    std::uint32_t clientWidth = 0; // 0 x 0: the back-buffer size
    std::uint32_t clientHeight = 0;
    bool windowed = true;
    bool fps30Mode = false;
    int vsyncMode = 1;
    bool usePerformanceCounter = true;
};

class MainLoopHarness : boost::noncopyable {
public:
    // Picks the backend before anything uses it.
    explicit MainLoopHarness(GraphicsBackend backend);
    ~MainLoopHarness();

    // The recording backend, to script modes, desktop and caps before initialize; null on OpenGL.
    platform::gfx::RecordingDirect3D* recording() const { return recording_.get(); }
    // Its device once made; null on OpenGL.
    platform::gfx::RecordingDevice* recordingDevice() const;

    // The Window's and the application's settings as start-up sets them, then
    // Application::initialize (window, device, pacing). An empty background panel joins the
    // Window first, behind whatever the test adds, so that the loop runs while the test's own
    // panels come and go.
    void initialize(const StartSettings& settings = {});

    // Runs the real main loop. Passes 0 .. passes - 1 run in full; in the last of them the
    // Window's panels are closed after the update listeners, so the loop ends in the next pass
    // after its tree update (panels that join in it are closed too, and the loop ends after
    // them). Returns the passes begun: passes + 1 or more, or fewer when the Window's
    // panels were closed sooner (its close event, closeChildren). The background panel is back
    // afterwards, for another run.
    std::uint64_t run(std::uint64_t passes);
    // The pass being run (0-based).
    std::uint64_t pass() const { return pass_; }

    // The back buffer after the panel draw of pass passes - 1, top row first; empty when that pass
    // drew nothing or the backend has no pixels.
    const std::vector<std::uint32_t>& backBuffer() const { return backBuffer_; }
    std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const;

private:
    using Listener = game::FuncFrameListener<std::function<void()>>;

    void capture();

    ScopedOptions options_;
    SharedPtr<game::Panel> background_;
    platform::gfx::Ref<platform::gfx::RecordingDirect3D> recording_;
    std::optional<Listener> passCounter_;
    std::optional<Listener> closer_;
    std::optional<Listener> capturer_;
    std::uint64_t pass_ = 0;
    std::uint64_t lastPass_ = 0;
    std::uint64_t passesBegun_ = 0;
    std::vector<std::uint32_t> backBuffer_;
};

} // namespace vx::test
