#pragma once
// A window without a system behind it, for logic tests: focus, minimising and closing are
// scripted by the test.
#include "platform/gfx/Window.h"

namespace platform::gfx {

class TestWindow final : public Window {
public:
    explicit TestWindow(const WindowDesc& desc);

    void show() override { shown_ = true; }
    bool pumpMessages() override;
    bool closed() const override { return closed_; }
    bool isMinimised() const override { return minimised_; }
    std::uint32_t clientWidth() const override { return desc_.clientWidth; }
    std::uint32_t clientHeight() const override { return desc_.clientHeight; }
    bool windowed() const override { return desc_.windowed; }
    void setWindowed(bool windowed, std::uint32_t clientWidth, std::uint32_t clientHeight,
                     const DisplayMode& fullScreenMode) override;

    const WindowDesc& desc() const { return desc_; }
    bool shown() const { return shown_; }
    std::uint32_t pumps() const { return pumps_; }
    // Scripted events, seen by the next pump.
    void postClose() { closePending_ = true; }
    void setFocus(bool focused) { focused_ = focused; }
    void setMinimised(bool minimised) { minimised_ = minimised; }

protected:
    bool hasFocus() const override { return focused_; }

private:
    WindowDesc desc_;
    bool shown_ = false;
    bool closed_ = false;
    bool closePending_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::uint32_t pumps_ = 0;
};

} // namespace platform::gfx
