#pragma once
// The application object: run settings, the frame-pacing controller, six lists of frame
// listeners and the main loop. Every pass of the loop is one game step of 1/60 s: listeners,
// window messages, the panel tree's update and, on drawn passes (all, or every second one in
// 30-frames-per-second mode), the panel tree's draw, the pacing wait and Present. The loop also
// recovers a lost device.
#include "engine/core/SharedPtr.h"
#include "engine/core/Singleton.h"
#include "engine/game/FrameListenerList.h"

#include <cstdint>

namespace vx::game {

class FPSController;

class Application : public Singleton<Application> {
public:
    // Picks the clock, creates the Window with its device, then the pacing controller. Once,
    // after start-up has set the Window's settings.
    void initialize();
    // The main loop; returns in the pass whose tree update leaves the Window without children.
    void run();

    // Settings of start-up, before initialize.
    bool usePerformanceCounter() const { return usePerformanceCounter_; }
    void setUsePerformanceCounter(bool use) { usePerformanceCounter_ = use; }
    bool fps30Mode() const { return fps30Mode_; }
    void setFps30Mode(bool enabled) { fps30Mode_ = enabled; }
    // 0 no vertical-sync wait, 1 Present waits for it on a 60 Hz display, 2 scan-line polling.
    int vsyncMode() const { return vsyncMode_; }
    void setVsyncMode(int mode) { vsyncMode_ = mode; }

    // Empty until initialize.
    SharedPtr<FPSController> fpsController() const { return fpsController_; }

    // Walked first thing in every pass.
    FrameListenerList& frameStartListeners() { return frameStartListeners_; }
    // After the first message pump.
    FrameListenerList& inputListeners() { return inputListeners_; }
    // After the panel tree's update.
    FrameListenerList& updateListeners() { return updateListeners_; }
    // After the update listeners.
    FrameListenerList& lateUpdateListeners() { return lateUpdateListeners_; }
    // After Clear, on drawn passes.
    FrameListenerList& preDrawListeners() { return preDrawListeners_; }
    // After the panel tree's draw, on drawn passes.
    FrameListenerList& postDrawListeners() { return postDrawListeners_; }

private:
    friend Singleton<Application>;
    Application() = default;
    ~Application() = default;

    // One pass; false when the loop ends.
    bool runPass(std::uint64_t pass);
    void waitWhileLost();
    void drawFrame();

    bool usePerformanceCounter_ = true;
    bool fps30Mode_ = false;
    int vsyncMode_ = 2;
    SharedPtr<FPSController> fpsController_;
    FrameListenerList frameStartListeners_;
    FrameListenerList inputListeners_;
    FrameListenerList updateListeners_;
    FrameListenerList lateUpdateListeners_;
    FrameListenerList preDrawListeners_;
    FrameListenerList postDrawListeners_;
};

} // namespace vx::game
