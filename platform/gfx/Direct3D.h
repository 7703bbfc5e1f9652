#pragma once
// The backend object: display modes of the adapter, the window and the device. direct3DCreate
// gives the selected backend (OpenGL over SDL unless a test installed another factory).
#include "platform/gfx/Device.h"
#include "platform/gfx/RefCounted.h"
#include "platform/gfx/Types.h"
#include "platform/gfx/Window.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::gfx {

class Direct3D : public RefCounted {
public:
    // Full-screen modes of a format (D3DFMT_X8R8G8B8: the 24- and 32-bit modes), in the system's order.
    virtual std::uint32_t getAdapterModeCount(std::uint32_t adapter, Format format) = 0;
    virtual HResult enumAdapterModes(std::uint32_t adapter, Format format, std::uint32_t mode,
                                     DisplayMode& displayMode) = 0;
    // The desktop: its size and refresh rate (0 when unknown).
    virtual HResult getAdapterDisplayMode(std::uint32_t adapter, DisplayMode& displayMode) = 0;
    virtual HResult createWindow(const WindowDesc& desc, Window** window) = 0;
    // The window must come from this backend's createWindow.
    virtual HResult createDevice(std::uint32_t adapter, DeviceType type, Window* window,
                                 std::uint32_t behaviorFlags, PresentParameters& parameters,
                                 Device** device) = 0;
    // The system's text for the last failure of this backend (window creation).
    virtual std::u16string lastErrorText() const { return {}; }
};

// One new reference, or null when the system's video cannot be started.
Direct3D* direct3DCreate();

using Direct3DFactory = std::function<Direct3D*()>;
// Replaces the backend for later direct3DCreate calls; an empty factory restores OpenGL.
void setDirect3DFactory(Direct3DFactory factory);

} // namespace platform::gfx
