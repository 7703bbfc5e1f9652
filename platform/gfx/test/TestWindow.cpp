/*
 * Simulates a window through plain fields, with the client size kept in desc_ and taken from the
 * mode in full screen.
 */
#include "platform/gfx/test/TestWindow.h"

namespace platform::gfx {

TestWindow::TestWindow(const WindowDesc& desc) : desc_(desc) {
    setWindowed(desc.windowed, desc.clientWidth, desc.clientHeight, desc.fullScreenMode);
}

// A posted close is reported by one pump only; later pumps return false but are still counted.
bool TestWindow::pumpMessages() {
    ++pumps_;
    if (!closePending_ || closed_) {
        return false;
    }
    closePending_ = false;
    closed_ = true;
    return true;
}

void TestWindow::setWindowed(bool windowed, std::uint32_t clientWidth, std::uint32_t clientHeight,
                             const DisplayMode& fullScreenMode) {
    desc_.windowed = windowed;
    desc_.fullScreenMode = fullScreenMode;
    desc_.clientWidth = windowed ? clientWidth : fullScreenMode.width;
    desc_.clientHeight = windowed ? clientHeight : fullScreenMode.height;
}

} // namespace platform::gfx
