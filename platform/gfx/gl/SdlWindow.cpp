/*
 * Runs one SDL window with an OpenGL surface. It is created hidden, and for full screen the mode
 * switch comes before show reveals it. pumpMessages empties SDL's queue, passes each event to the
 * registered listeners and then folds this window's own events into the cached focus and minimised
 * flags, which are read back without asking SDL. A close request only hides the window and sets
 * closed_; the SDL window lives until the destructor.
 */
#include "platform/gfx/gl/SdlWindow.h"

#include "platform/gfx/gl/DriverAllocations.h"
#include "platform/gfx/gl/SdlEvents.h"
#include "platform/sys/Utf.h"

#include <SDL.h>

namespace platform::gfx {

SdlWindow* SdlWindow::create(const WindowDesc& desc) {
    // A window of the back buffer's size takes the frame itself: the back buffer's colour and depth.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // SDL reads these attributes while it creates the window, so they must be set before
    // SDL_CreateWindow. The sizes are minimums; the driver may give more.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    const int width = static_cast<int>(desc.windowed ? desc.clientWidth : desc.fullScreenMode.width);
    const int height = static_cast<int>(desc.windowed ? desc.clientHeight : desc.fullScreenMode.height);
    // Lives until create returns, so it also spans the full-screen switch below.
    const DriverAllocations driver; // the GL surface of the window
    SDL_Window* window =
        SDL_CreateWindow(toUtf8(desc.caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return nullptr;
    }
    // No input method may take keys from the game.
    SDL_StopTextInput();
    auto* created = new SdlWindow(window, desc.windowed);
    if (!desc.windowed) {
        created->enterFullScreen(desc.fullScreenMode);
    }
    return created;
}

// Events report only changes of focus and minimising, so the flags start from the state SDL gives
// the window at this moment.
SdlWindow::SdlWindow(SDL_Window* window, bool windowed)
    : window_(window), id_(SDL_GetWindowID(window)), windowed_(windowed) {
    const std::uint32_t flags = SDL_GetWindowFlags(window);
    focused_ = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
}

void SdlWindow::show() {
    SDL_ShowWindow(window_);
    if (windowed_) {
        centre();
    }
}

// Centres the outer frame on the desktop; a frame larger than the desktop gets a negative offset.
void SdlWindow::centre() {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_DisplayMode desktop;
    // Where the border sizes or the desktop mode can't be had, SDL's own centring has to do.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
        SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // SDL positions the client area, not the frame, so the left and top borders are added back.
    // With a 1920x1080 desktop, an 800x600 client and borders of 8 left, right and bottom and 31
    // on top, the frame is 816x639 and the client goes to (560, 251).
    SDL_SetWindowPosition(window_, (desktop.w - (width + left + right)) / 2 + left,
                          (desktop.h - (height + top + bottom)) / 2 + top);
}

void SdlWindow::enterFullScreen(const DisplayMode& mode) {
    SDL_DisplayMode sdlMode{SDL_PIXELFORMAT_RGB888, static_cast<int>(mode.width),
                            static_cast<int>(mode.height), static_cast<int>(mode.refreshRate), nullptr};
    // SDL switches to the mode stored on the window, so it is set before full screen is entered.
    SDL_SetWindowDisplayMode(window_, &sdlMode);
    // Where the system refuses the mode change, a desktop-sized full screen still shows the picture.
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

// Going to full screen ignores the client size, as the mode gives the size; going back to a window
// ignores the mode.
void SdlWindow::setWindowed(bool windowed, std::uint32_t clientWidth, std::uint32_t clientHeight,
                            const DisplayMode& fullScreenMode) {
    windowed_ = windowed;
    if (!windowed) {
        enterFullScreen(fullScreenMode);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    // SDL keeps the full-screen size after leaving full screen.
    SDL_SetWindowSize(window_, static_cast<int>(clientWidth), static_cast<int>(clientHeight));
    // centre reads the window's current size, so it comes after the new size is set.
    centre();
}

std::uint32_t SdlWindow::clientWidth() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return static_cast<std::uint32_t>(width);
}

std::uint32_t SdlWindow::clientHeight() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return static_cast<std::uint32_t>(height);
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::onWindowEvent(int event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        minimised_ = false;
        break;
    default:
        break;
    }
}

// Returns true once at most, in the pump that first sees a close request. The loop doesn't stop at
// that request, so listeners still get the events queued behind it.
bool SdlWindow::pumpMessages() {
    bool closing = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        dispatchSdlEvent(event);
        // The window member of the event union is valid only for SDL_WINDOWEVENT, so the type is
        // tested before the id.
        const bool mine = event.type == SDL_WINDOWEVENT && event.window.windowID == id_;
        if (mine) {
            onWindowEvent(event.window.event);
        }
        closing = closing || event.type == SDL_QUIT || (mine && event.window.event == SDL_WINDOWEVENT_CLOSE);
    }
    // Closing the last window makes SDL send SDL_QUIT as well; when that arrives in a later pump,
    // closed_ keeps it from being reported a second time.
    if (!closing || closed_) {
        return false;
    }
    closed_ = true;
    SDL_HideWindow(window_);
    return true;
}

} // namespace platform::gfx
