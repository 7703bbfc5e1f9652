#pragma once
// The one top-level window: caption, client area or full screen on a display mode, focus and the
// message pump. Made by the backend (Direct3D::createWindow) so that its device can draw into it.
#include "platform/gfx/RefCounted.h"
#include "platform/gfx/Types.h"

#include <cstdint>
#include <string>

namespace platform::gfx {

struct WindowDesc {
    std::u16string caption;
    std::uint32_t clientWidth = 0;
    std::uint32_t clientHeight = 0;
    bool windowed = true;
    DisplayMode fullScreenMode; // used when not windowed
};

class Window : public RefCounted {
public:
    virtual void show() = 0;
    // Processes every pending event; true when the window was closed by them (reported once).
    virtual bool pumpMessages() = 0;
    virtual bool closed() const = 0;
    // Focus as the system reports it, or always when platform::options().forceForeground is set.
    bool isForeground() const;
    virtual bool isMinimised() const = 0;
    virtual std::uint32_t clientWidth() const = 0;
    virtual std::uint32_t clientHeight() const = 0;
    virtual bool windowed() const = 0;
    // Run-time switch: a centred window with the given client size, or full screen on the mode.
    virtual void setWindowed(bool windowed, std::uint32_t clientWidth, std::uint32_t clientHeight,
                             const DisplayMode& fullScreenMode) = 0;

protected:
    virtual bool hasFocus() const = 0;
};

} // namespace platform::gfx
