/*
 * Plays the Direct3D object from public fields that a test fills in. Queries read modes and
 * desktop at the time of the call, while the create methods check their arguments and then build
 * test objects. window_ and device_ point to the latest ones made, so a further creation changes
 * what window() and device() return.
 */
#include "platform/gfx/test/RecordingDirect3D.h"

#include <algorithm>

namespace platform::gfx {

std::uint32_t RecordingDirect3D::getAdapterModeCount(std::uint32_t adapter, Format format) {
    return adapter == 0 && format == D3DFMT_X8R8G8B8 ? static_cast<std::uint32_t>(modes.size()) : 0;
}

HResult RecordingDirect3D::enumAdapterModes(std::uint32_t adapter, Format format, std::uint32_t mode,
                                            DisplayMode& displayMode) {
    // The count is 0 for a wrong adapter or format, so this one test rejects those as well as an
    // index past the end.
    if (mode >= getAdapterModeCount(adapter, format)) {
        return D3DERR_INVALIDCALL;
    }
    displayMode = modes[mode];
    return D3D_OK;
}

HResult RecordingDirect3D::getAdapterDisplayMode(std::uint32_t adapter, DisplayMode& displayMode) {
    if (adapter != 0) {
        return D3DERR_INVALIDCALL;
    }
    displayMode = desktop;
    return D3D_OK;
}

HResult RecordingDirect3D::createWindow(const WindowDesc& desc, Window** window) {
    if (window == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    window_ = new TestWindow(desc);
    *window = window_;
    return D3D_OK;
}

HResult RecordingDirect3D::createDevice(std::uint32_t adapter, DeviceType type, Window* window,
                                        std::uint32_t behaviorFlags, PresentParameters& parameters,
                                        Device** device) {
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *device = nullptr;
    // Without a window argument the device window in the parameters is used; if that is null too,
    // the call fails below.
    if (window == nullptr) {
        window = parameters.deviceWindow;
    }
    // The flags are compared as a whole value, not bit by bit.
    const bool rejected = std::find(rejectedBehaviorFlags.begin(), rejectedBehaviorFlags.end(),
                                    behaviorFlags) != rejectedBehaviorFlags.end();
    // The null test must stay ahead of completeParameters, for which window is dereferenced.
    if (adapter != 0 || type != D3DDEVTYPE_HAL || window == nullptr || rejected ||
        !DeviceBase::completeParameters(parameters, *window)) {
        return D3DERR_INVALIDCALL;
    }
    device_ = new RecordingDevice(*window, parameters, caps);
    *device = device_;
    return D3D_OK;
}

} // namespace platform::gfx
