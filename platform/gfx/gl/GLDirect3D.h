#pragma once
// The real backend: SDL's video for display modes and the window, OpenGL for the device.
#include "platform/gfx/Direct3D.h"

#include <vector>

namespace platform::gfx {

class GLDirect3D final : public Direct3D {
public:
    // Null when SDL's video cannot be started.
    static GLDirect3D* create();

    std::uint32_t getAdapterModeCount(std::uint32_t adapter, Format format) override;
    HResult enumAdapterModes(std::uint32_t adapter, Format format, std::uint32_t mode,
                             DisplayMode& displayMode) override;
    HResult getAdapterDisplayMode(std::uint32_t adapter, DisplayMode& displayMode) override;
    HResult createWindow(const WindowDesc& desc, Window** window) override;
    HResult createDevice(std::uint32_t adapter, DeviceType type, Window* window, std::uint32_t behaviorFlags,
                         PresentParameters& parameters, Device** device) override;
    std::u16string lastErrorText() const override;

private:
    GLDirect3D() = default;
    std::vector<DisplayMode> modes() const;
};

Direct3D* createGLDirect3D();

} // namespace platform::gfx
