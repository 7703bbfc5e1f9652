/*
 * Answers display questions from SDL's first display and makes the window and device, turning
 * every failure into a Direct3D result code, a zero count or a null pointer. Adapter 0 and
 * X8R8G8B8 are the only adapter and mode format known here. createWindow comes before
 * createDevice, which needs an SdlWindow from its argument or from the present parameters. Mode
 * counts and lookups both rebuild the list through modes, so a mode index holds only while SDL
 * reports the same list.
 */
#include "platform/gfx/gl/GLDirect3D.h"

#include "platform/gfx/gl/GLDevice.h"
#include "platform/gfx/gl/SdlWindow.h"
#include "platform/sys/Utf.h"

#include <SDL.h>

namespace platform::gfx {

// SDL's video stays up until the process ends: shutting it down gains nothing, and the GL
// driver it unloads then leaves blocks behind that leak checkers report.
GLDirect3D* GLDirect3D::create() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    return new GLDirect3D();
}

Direct3D* createGLDirect3D() {
    return GLDirect3D::create();
}

// The 24- and 32-bit RGB modes of the first display, in SDL's order.
std::vector<DisplayMode> GLDirect3D::modes() const {
    std::vector<DisplayMode> result;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // Modes of 16 bits, such as RGB565, and modes with an alpha channel are dropped. What
        // remains is reported as X8R8G8B8, whatever its own channel order.
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || SDL_ISPIXELFORMAT_ALPHA(mode.format) ||
            (SDL_BITSPERPIXEL(mode.format) != 24 && SDL_BITSPERPIXEL(mode.format) != 32) || mode.w <= 0 ||
            mode.h <= 0) {
            continue;
        }
        result.push_back(DisplayMode{static_cast<std::uint32_t>(mode.w), static_cast<std::uint32_t>(mode.h),
                                     static_cast<std::uint32_t>(mode.refresh_rate), D3DFMT_X8R8G8B8});
    }
    return result;
}

std::uint32_t GLDirect3D::getAdapterModeCount(std::uint32_t adapter, Format format) {
    return adapter == 0 && format == D3DFMT_X8R8G8B8 ? static_cast<std::uint32_t>(modes().size()) : 0;
}

HResult GLDirect3D::enumAdapterModes(std::uint32_t adapter, Format format, std::uint32_t mode,
                                     DisplayMode& displayMode) {
    if (adapter != 0 || format != D3DFMT_X8R8G8B8) {
        return D3DERR_INVALIDCALL;
    }
    const std::vector<DisplayMode> all = modes();
    // The index is unsigned, so this one check also covers an empty list: mode 0 of 0 modes is
    // refused.
    if (mode >= all.size()) {
        return D3DERR_INVALIDCALL;
    }
    displayMode = all[mode];
    return D3D_OK;
}

HResult GLDirect3D::getAdapterDisplayMode(std::uint32_t adapter, DisplayMode& displayMode) {
    SDL_DisplayMode desktop;
    if (adapter != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        return D3DERR_INVALIDCALL;
    }
    displayMode = DisplayMode{static_cast<std::uint32_t>(desktop.w), static_cast<std::uint32_t>(desktop.h),
                              static_cast<std::uint32_t>(desktop.refresh_rate), D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HResult GLDirect3D::createWindow(const WindowDesc& desc, Window** window) {
    if (window == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *window = SdlWindow::create(desc);
    return *window == nullptr ? D3DERR_NOTAVAILABLE : D3D_OK;
}

HResult GLDirect3D::createDevice(std::uint32_t adapter, DeviceType type, Window* window, std::uint32_t,
                                 PresentParameters& parameters, Device** device) {
    if (device == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *device = nullptr;
    // A null window falls back to the one in the parameters. The cast yields null both for no
    // window and for a Window of another class, and the check below refuses either.
    auto* sdlWindow = dynamic_cast<SdlWindow*>(window != nullptr ? window : parameters.deviceWindow);
    if (adapter != 0 || type != D3DDEVTYPE_HAL || sdlWindow == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // A separate GLDevice pointer is needed because a Device** cannot be passed as a GLDevice**.
    // It starts null, so the caller gets null unless create sets it.
    GLDevice* created = nullptr;
    const HResult result = GLDevice::create(*sdlWindow, parameters, &created);
    *device = created;
    return result;
}

std::u16string GLDirect3D::lastErrorText() const {
    return toUtf16(SDL_GetError());
}

} // namespace platform::gfx
