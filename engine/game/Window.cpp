/*
 * Picks a full-screen mode for the back buffer, opens the system window and describes to the
 * device how to present. create runs its steps in a fixed order, because each one reads what the
 * previous ones stored: the backend, the desktop rate, the chosen mode, then the window handle.
 * windowed_, displayMode_ and desktopRefreshRate_ carry these results into presentParameters,
 * which works them out anew on each call. setWindowed later flips windowed_ and takes the device
 * and the existing window through the change. The mode choice itself is a pure function of the
 * mode list and the size, without any backend.
 */
#include "engine/game/Window.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/DeviceObject.h"
#include "engine/game/FPSController.h"
#include "engine/game/GraphicManager.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace vx::game {

using namespace platform::gfx;

namespace {

// The rate at which presentation may wait for the screen, and the one preferred among otherwise
// suitable modes.
constexpr std::uint32_t pacedRate = 60;

struct NoDelete {
    void operator()(Window*) const {}
};

// Rules between a kept rate r and a new rate n of otherwise equal modes.
bool rateRuleA(std::uint32_t kept, std::uint32_t next) {
    // True when next should replace kept. Above 60 the lower rate wins (75 gives way to 70); a
    // kept rate below 60 gives way to any rate not lower (50 to 59, and also 50 to 75).
    return (kept > next && next > pacedRate) || (kept <= next && kept < pacedRate);
}

bool rateRuleB(std::uint32_t kept, std::uint32_t next) {
    // Differs from rule A only when kept is below 60 and next is not: here 50 gives way to 59 but
    // stays when 75 is offered.
    return (kept > next && next > pacedRate) || (kept <= next && next < pacedRate);
}

// The five candidates of the display-mode choice, filled mode by mode.
class ModeCandidates {
public:
    ModeCandidates(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {}

    // True when the mode is the exact one, which wins at once.
    bool offer(const DisplayMode& mode) {
        // A zero height would make the aspect division below meaningless.
        if (mode.width == 0 || mode.height == 0) {
            return false;
        }
        const double difference = double(mode.width) / mode.height - double(width_) / height_;
        // The tolerance absorbs rounding in the ratios. A mode of the right aspect but narrower
        // than the target fails the width test and competes with the other aspects below.
        if (std::fabs(difference) < 0.001 && mode.width >= width_) {
            if (mode.refreshRate == pacedRate && mode.width == width_ && mode.height == height_) {
                return true;
            }
            offerSameAspect(mode);
        }
        // Once a mode of the target's aspect is held, best can no longer return any of the other
        // three candidates, so they need no further updates.
        if (!sameAspect60_ && !sameAspectOther_) {
            offerOtherAspect(mode, difference > 0.0);
        }
        return false;
    }

    std::optional<DisplayMode> best() const {
        // The order is the preference. For a 1280x720 target, 1920x1080 at 60 Hz beats 1280x720 at
        // 75 Hz, because a 60 Hz candidate is looked at before its counterpart of another rate.
        for (const std::optional<DisplayMode>* candidate :
             {&sameAspect60_, &sameAspectOther_, &larger60_, &largerOther_, &largest_}) {
            if (*candidate) {
                return *candidate;
            }
        }
        return std::nullopt;
    }

private:
    // The narrowest mode of the target's aspect ratio at least as wide as the target.
    void offerSameAspect(const DisplayMode& mode) {
        if (mode.refreshRate == pacedRate) {
            // The strict comparison keeps the first of equally wide modes, so the order of the
            // list decides ties.
            if (!sameAspect60_ || sameAspect60_->width > mode.width) {
                sameAspect60_ = mode;
            }
            return;
        }
        if (!sameAspectOther_ || sameAspectOther_->width > mode.width ||
            (sameAspectOther_->width == mode.width &&
             rateRuleA(sameAspectOther_->refreshRate, mode.refreshRate))) {
            sameAspectOther_ = mode;
        }
    }

    // The smallest mode larger than the target in the limiting dimension (the height of modes
    // wider than the target's aspect, else the width), or the largest one when none is larger.
    void offerOtherAspect(const DisplayMode& mode, bool wider) {
        const auto limit = [wider](const DisplayMode& m) { return wider ? m.height : m.width; };
        const std::uint32_t size = limit(mode);
        // For a 1280x720 target, 1600x1200 is narrower in aspect and is measured by width, 1600 >
        // 1280, so it counts as larger. 1280x1024 is measured by width too, but 1280 is not above
        // 1280, so it can only become largest_.
        if (size > (wider ? height_ : width_)) {
            std::optional<DisplayMode>& kept = mode.refreshRate == pacedRate ? larger60_ : largerOther_;
            // Both modes are measured along the new mode's limiting dimension, even if the kept
            // one was stored under the other. Only the non-60 slot needs the rate rule on equal
            // sizes, as all modes in larger60_ share one rate.
            if (!kept || limit(*kept) > size ||
                (&kept == &largerOther_ && limit(*kept) == size &&
                 rateRuleB(kept->refreshRate, mode.refreshRate))) {
                kept = mode;
            }
        }
        // The fallback matters only while no larger mode is known; a mode stored just above
        // already skips this.
        if (!larger60_ && !largerOther_ &&
            (!largest_ || size > limit(*largest_) ||
             (size == limit(*largest_) && rateRuleB(largest_->refreshRate, mode.refreshRate)))) {
            largest_ = mode;
        }
    }

    std::uint32_t width_;
    std::uint32_t height_;
    std::optional<DisplayMode> sameAspect60_;
    std::optional<DisplayMode> sameAspectOther_;
    std::optional<DisplayMode> larger60_;
    std::optional<DisplayMode> largerOther_;
    std::optional<DisplayMode> largest_;
};

} // namespace

Window::Window() : self_(this, NoDelete{}) {
    opaque = true;
    activeRoot = true;
    // The object is not made by makeShared, so the weak self reference of the Panel base is filled
    // by hand from self_, which the initializer list has already built.
    vx::detail::WeakSelf::fill(static_cast<EnableSharedFromThis<Panel>*>(this), self_);
}

Window::~Window() = default;

void Window::setBackBufferSize(std::uint32_t width, std::uint32_t height) {
    backBufferWidth_ = width;
    backBufferHeight_ = height;
}

void Window::setClientSize(std::uint32_t width, std::uint32_t height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

std::optional<DisplayMode> Window::chooseDisplayMode(std::span<const DisplayMode> modes, std::uint32_t width,
                                                     std::uint32_t height) {
    ModeCandidates candidates(width, height);
    for (const DisplayMode& mode : modes) {
        // An exact match ends the search, whatever candidates were gathered before it.
        if (candidates.offer(mode)) {
            return mode;
        }
    }
    return candidates.best();
}

PresentParameters Window::presentParameters(const PresentSettings& settings) {
    PresentParameters parameters;
    // The back buffer keeps the logical size in full screen too: Present fits it to the screen.
    parameters.backBufferWidth = settings.backBufferWidth;
    parameters.backBufferHeight = settings.backBufferHeight;
    parameters.backBufferFormat = D3DFMT_X8R8G8B8;
    parameters.backBufferCount = 1;
    parameters.swapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.deviceWindow = settings.deviceWindow;
    parameters.windowed = settings.windowed;
    parameters.enableAutoDepthStencil = true;
    parameters.autoDepthStencilFormat = D3DFMT_D16;
    // Direct3D 9 requires a rate of 0 for a windowed device.
    parameters.fullScreenRefreshRateInHz = settings.windowed ? 0 : settings.displayMode.refreshRate;
    const std::uint32_t rate =
        settings.windowed ? settings.desktopRefreshRate : settings.displayMode.refreshRate;
    // Waiting for the refresh paces the game only if the screen runs at 60 Hz; at 144 Hz it would
    // allow 144 frames a second. Any other rate, including an unknown desktop rate of 0, presents
    // immediately.
    parameters.presentationInterval = settings.vsyncMode == 1 && rate == pacedRate
                                          ? D3DPRESENT_INTERVAL_DEFAULT
                                          : D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

PresentParameters Window::presentParameters() const {
    return presentParameters(PresentSettings{windowed_, backBufferWidth_, backBufferHeight_, displayMode_,
                                             desktopRefreshRate_, Application::instance().vsyncMode(),
                                             handle_.get()});
}

void Window::create() {
    assert(!created_ && backBufferWidth_ > 0 && backBufferHeight_ > 0);
    // Only 0 x 0 is replaced; a size with a single zero is kept as given.
    if (clientWidth_ == 0 && clientHeight_ == 0) {
        setClientSize(backBufferWidth_, backBufferHeight_);
    }
    createDirect3D();
    readDesktop();
    // Must come before the window is made, since it can force windowed_ back to true.
    chooseFullScreenMode();
    createSystemWindow();
    GraphicManager::instance().initialize(useDirect3D9Ex_, direct3D_);
    handle_->show();
    // Set last: until then setWindowed only records the choice and touches neither window nor
    // device.
    created_ = true;
}

void Window::createDirect3D() {
    direct3D_ = adoptDeviceObject(platform::gfx::direct3DCreate());
    if (!direct3D_) {
        fatalError(u"Direct3D9の初期化に失敗しました。");
    }
}

void Window::readDesktop() {
    DisplayMode desktop;
    if (failed(direct3D_->getAdapterDisplayMode(D3DADAPTER_DEFAULT, desktop))) {
        // 0 marks the rate as unknown, so a windowed device will not wait for the refresh.
        desktop.refreshRate = 0;
    }
    // 1 stands for the hardware's default rate, which says nothing.
    desktopRefreshRate_ = desktop.refreshRate == 1 ? 0 : desktop.refreshRate;
}

void Window::chooseFullScreenMode() {
    std::vector<DisplayMode> modes;
    const std::uint32_t count = direct3D_->getAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
    for (std::uint32_t i = 0; i < count; ++i) {
        DisplayMode mode;
        // A mode that can't be read is left out; the others keep the system's order, on which ties
        // in the choice depend.
        if (succeeded(direct3D_->enumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, i, mode))) {
            modes.push_back(mode);
        }
    }
    const std::optional<DisplayMode> chosen = chooseDisplayMode(modes, backBufferWidth_, backBufferHeight_);
    noFullScreenMode_ = !chosen;
    if (chosen) {
        displayMode_ = *chosen;
    } else {
        // Overrides a full-screen request made before create; displayMode_ keeps its former value.
        windowed_ = true;
    }
}

void Window::createSystemWindow() {
    const WindowDesc desc{std::u16string(caption_.begin(), caption_.end()), clientWidth_, clientHeight_,
                          windowed_, displayMode_};
    platform::gfx::Window* window = nullptr;
    // A success code with a null window counts as failure too.
    if (failed(direct3D_->createWindow(desc, &window)) || window == nullptr) {
        fatalError(direct3D_->lastErrorText().c_str());
    }
    handle_ = adoptDeviceObject(window);
}

void Window::setWindowed(bool windowed) {
    if (windowed == windowed_) {
        return;
    }
    windowed_ = windowed;
    if (!created_) {
        return;
    }
    if (noFullScreenMode_) {
        // Undoes the assignment above, so that windowed_ keeps matching the real window.
        windowed_ = true;
        return;
    }
    GraphicManager& graphics = GraphicManager::instance();
    // Direct3D 9 can't reset a device while resources in the default pool are alive, so they go
    // first. windowed_ already holds the new state here, so presentParameters describes the new
    // mode from now on.
    graphics.onDeviceLost();
    // The windowed frame is the one create makes: the configured client size, centred.
    handle_->setWindowed(windowed_, clientWidth_, clientHeight_, displayMode_);
    graphics.resetDevice();
    // The wait mode depends on the presentation just changed; there may be no controller yet.
    if (const SharedPtr<FPSController> controller = Application::instance().fpsController()) {
        controller->chooseWaitMode();
    }
}

void Window::pumpMessages() {
    // The handle is null until create has made the window, and then there is nothing to pump.
    if (handle_ && handle_->pumpMessages()) {
        closeChildren();
    }
}

} // namespace vx::game
