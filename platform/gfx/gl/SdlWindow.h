#pragma once
// The real window over SDL: hidden until shown, not resizable, centred by its outer frame when the
// window manager reports the frame; full screen on a display mode.
#include "platform/gfx/Window.h"

struct SDL_Window;

namespace platform::gfx {

class SdlWindow final : public Window {
public:
    // Null on failure (SDL's text in SDL_GetError). SDL's video must be initialised.
    static SdlWindow* create(const WindowDesc& desc);

    void show() override;
    bool pumpMessages() override;
    bool closed() const override { return closed_; }
    bool isMinimised() const override { return minimised_; }
    std::uint32_t clientWidth() const override;
    std::uint32_t clientHeight() const override;
    bool windowed() const override { return windowed_; }
    void setWindowed(bool windowed, std::uint32_t clientWidth, std::uint32_t clientHeight,
                     const DisplayMode& fullScreenMode) override;

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const { return id_; }
    // Size of the GL drawable, which may differ from the client size on scaled displays.
    void drawableSize(int& width, int& height) const;

protected:
    bool hasFocus() const override { return focused_; }

private:
    explicit SdlWindow(SDL_Window* window, bool windowed);
    ~SdlWindow() override;
    void centre();
    void enterFullScreen(const DisplayMode& mode);
    void onWindowEvent(int event);

    SDL_Window* window_;
    std::uint32_t id_;
    bool windowed_;
    bool closed_ = false;
    bool focused_ = false;
    bool minimised_ = false;
};

} // namespace platform::gfx
