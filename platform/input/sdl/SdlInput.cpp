#include "platform/input/sdl/SdlInput.h"

#include <algorithm>

namespace platform::input {

SdlInput::SdlInput() {
    eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    focused_ = SDL_GetKeyboardFocus() != nullptr;
    // Events are seen as they are queued, by SDL's pump and by SDL_PushEvent alike.
    SDL_AddEventWatch(&SdlInput::watch, this);
}

SdlInput::~SdlInput() {
    SDL_DelEventWatch(&SdlInput::watch, this);
    // After SDL_Quit the joystick is already closed and freed.
    if (pad_ != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_JoystickClose(pad_);
    }
    if (joysticksStarted_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    if (eventsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

int SdlInput::watch(void* self, SDL_Event* event) {
    static_cast<SdlInput*>(self)->handle(*event);
    return 0;
}

void SdlInput::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        int scancode = event.key.keysym.scancode;
        if (scancode >= 0 && scancode < scancodeCount) {
            down_[static_cast<std::size_t>(scancode)] = event.type == SDL_KEYDOWN;
        }
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        down_.fill(false);
    }
}

void SdlInput::keysDown(KeyBytes& dik) const {
    for (std::size_t scancode = 0; scancode < down_.size(); ++scancode) {
        std::uint8_t code = dikOfScancode(static_cast<int>(scancode));
        if (down_[scancode] && code != 0) {
            dik[code] = keyDown;
        }
    }
}

bool SdlInput::openPad() {
    // Without this SDL drops joystick input while no window has the keyboard focus (always so under
    // the offscreen driver); the foreground rule is applied by Input instead.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    joysticksStarted_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (joysticksStarted_ && SDL_NumJoysticks() > 0) {
        pad_ = SDL_JoystickOpen(0);
    }
    return pad_ != nullptr;
}

bool SdlInput::readPad(PadSample& sample) {
    if (pad_ == nullptr) {
        return false;
    }
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(pad_)) {
        return false;
    }
    sample = {};
    int axes = SDL_JoystickNumAxes(pad_);
    sample.x = axes > 0 ? SDL_JoystickGetAxis(pad_, 0) : 0;
    sample.y = axes > 1 ? SDL_JoystickGetAxis(pad_, 1) : 0;
    if (SDL_JoystickNumHats(pad_) > 0) {
        sample.hat = SDL_JoystickGetHat(pad_, 0);
    }
    int buttons = std::min(SDL_JoystickNumButtons(pad_), padButtonCount);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(pad_, i) != 0) {
            sample.buttons |= 1u << i;
        }
    }
    return true;
}

} // namespace platform::input
