#pragma once
// Backend for logic tests: scripted display modes and desktop, test windows and recording devices.
// Install it with setDirect3DFactory before the engine asks for its Direct3D object.
#include "platform/gfx/Direct3D.h"
#include "platform/gfx/test/RecordingDevice.h"
#include "platform/gfx/test/TestWindow.h"

#include <vector>

namespace platform::gfx {

class RecordingDirect3D final : public Direct3D {
public:
    std::uint32_t getAdapterModeCount(std::uint32_t adapter, Format format) override;
    HResult enumAdapterModes(std::uint32_t adapter, Format format, std::uint32_t mode,
                             DisplayMode& displayMode) override;
    HResult getAdapterDisplayMode(std::uint32_t adapter, DisplayMode& displayMode) override;
    HResult createWindow(const WindowDesc& desc, Window** window) override;
    HResult createDevice(std::uint32_t adapter, DeviceType type, Window* window, std::uint32_t behaviorFlags,
                         PresentParameters& parameters, Device** device) override;

    // Script, read when the engine asks.
    std::vector<DisplayMode> modes; // the X8R8G8B8 modes
    DisplayMode desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    Caps caps;                                        // of the devices made from now on
    std::vector<std::uint32_t> rejectedBehaviorFlags; // createDevice fails for these

    // The last window and device made (not held: valid while the engine keeps them).
    TestWindow* window() const { return window_; }
    RecordingDevice* device() const { return device_; }

private:
    TestWindow* window_ = nullptr;
    RecordingDevice* device_ = nullptr;
};

} // namespace platform::gfx
