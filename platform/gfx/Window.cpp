/*
 * Decides whether the window counts as being in front: the forced option is tested first, and only
 * without it is the backend's focus asked.
 */
#include "platform/gfx/Window.h"

#include "platform/sys/Options.h"

namespace platform::gfx {

bool Window::isForeground() const {
    return platform::options().forceForeground || hasFocus();
}

} // namespace platform::gfx
