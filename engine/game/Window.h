#pragma once
// The game's one top-level window and the root of the panel tree. Start-up fills its settings,
// then the application's initialize calls create: the graphics backend, the full-screen display
// mode for the back-buffer size, the window itself and its device. Closing the window closes
// every panel, which ends the main loop.
#include "engine/core/SharedPtr.h"
#include "engine/core/Singleton.h"
#include "engine/core/WString.h"
#include "engine/game/Panel.h"
#include "platform/gfx/Direct3D.h"
#include "platform/gfx/Types.h"
#include "platform/gfx/Window.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vx::game {

// What the present parameters depend on.
struct PresentSettings {
    bool windowed = true;
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    platform::gfx::DisplayMode displayMode; // full screen
    std::uint32_t desktopRefreshRate = 0;   // windowed
    int vsyncMode = 0;
    platform::gfx::Window* deviceWindow = nullptr;
};

class Window : public Panel, public Singleton<Window> {
public:
    // Makes the backend, chooses the display mode, opens the window and makes the device.
    void create();
    // Before create this only records the choice; afterwards it switches the existing window
    // (device resources released, window changed, device reset, pacing re-chosen).
    void setWindowed(bool windowed);
    platform::gfx::PresentParameters presentParameters() const;
    // Processes the window's pending events; closing the window closes every child panel.
    void pumpMessages();

    // ---- settings of start-up, before create
    void setBackBufferSize(std::uint32_t width, std::uint32_t height);
    // 0 x 0 means the back-buffer size.
    void setClientSize(std::uint32_t width, std::uint32_t height);
    void setCaption(const WString& caption) { caption_ = caption; }
    // Resource number of the window icon; this platform has no icon resources.
    void setIconResourceId(int id) { iconResourceId_ = id; }
    // There is no Direct3D 9Ex path on this platform: the flag is kept as start-up sets it.
    void setAllowDirect3D9Ex(bool allow) { allowDirect3D9Ex_ = allow; }

    bool created() const { return created_; }
    bool windowed() const { return windowed_; }
    bool noFullScreenMode() const { return noFullScreenMode_; }
    bool useDirect3D9Ex() const { return useDirect3D9Ex_; }
    std::uint32_t backBufferWidth() const { return backBufferWidth_; }
    std::uint32_t backBufferHeight() const { return backBufferHeight_; }
    std::uint32_t clientWidth() const { return clientWidth_; }
    std::uint32_t clientHeight() const { return clientHeight_; }
    const platform::gfx::DisplayMode& displayMode() const { return displayMode_; }
    // 0 when the system does not know it.
    std::uint32_t desktopRefreshRate() const { return desktopRefreshRate_; }
    const WString& caption() const { return caption_; }
    int iconResourceId() const { return iconResourceId_; }
    // The system window (null before create).
    platform::gfx::Window* handle() const { return handle_.get(); }
    const SharedPtr<platform::gfx::Direct3D>& direct3D() const { return direct3D_; }

    // The full-screen mode for a back buffer of width x height among the modes in the system's
    // order; empty when there is none.
    static std::optional<platform::gfx::DisplayMode>
    chooseDisplayMode(std::span<const platform::gfx::DisplayMode> modes, std::uint32_t width,
                      std::uint32_t height);
    static platform::gfx::PresentParameters presentParameters(const PresentSettings& settings);

private:
    friend Singleton<Window>;
    Window();
    ~Window();

    void createDirect3D();
    void readDesktop();
    void chooseFullScreenMode();
    void createSystemWindow();

    bool created_ = false;
    SharedPtr<platform::gfx::Direct3D> direct3D_;
    bool useDirect3D9Ex_ = false;
    bool windowed_ = true;
    bool allowDirect3D9Ex_ = true;
    SharedPtr<platform::gfx::Window> handle_;
    std::uint32_t backBufferWidth_ = 0;
    std::uint32_t backBufferHeight_ = 0;
    std::uint32_t clientWidth_ = 0;
    std::uint32_t clientHeight_ = 0;
    platform::gfx::DisplayMode displayMode_;
    bool noFullScreenMode_ = false;
    std::uint32_t desktopRefreshRate_ = 0;
    // Lets panels take the Window as their parent; its block never deletes the static object.
    SharedPtr<Window> self_;
    WString caption_;
    int iconResourceId_ = 0;
};

} // namespace vx::game
