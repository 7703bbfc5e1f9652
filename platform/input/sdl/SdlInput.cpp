/*
 * Turns SDL events into key and pad state that is read on demand. An event watch passes each event
 * to handle, which updates the held keys, the latched presses and the focus. keysDown and readPad
 * then merge the current state with the presses latched for the calling read path, and so use
 * those presses up. The pad is optional: until openPad succeeds, readPad reports failure and
 * button events are ignored.
 */
#include "platform/input/sdl/SdlInput.h"

#include <algorithm>

namespace platform::input {

SdlInput::SdlInput() {
    eventsStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // The window may have gained the focus before the watch existed, and no event would tell of
    // that.
    focused_ = SDL_GetKeyboardFocus() != nullptr;
    // Events are seen as they are queued, by SDL's pump and by SDL_PushEvent alike.
    SDL_AddEventWatch(&SdlInput::watch, this);
}

SdlInput::~SdlInput() {
    // The watch goes first, since SDL would otherwise call handle on an object being destroyed.
    SDL_DelEventWatch(&SdlInput::watch, this);
    // After SDL_Quit the joystick is already closed and freed.
    if (pad_ != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_JoystickClose(pad_);
    }
    // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a quit.
    if (joysticksStarted_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    if (eventsStarted_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

int SdlInput::watch(void* self, SDL_Event* event) {
    static_cast<SdlInput*>(self)->handle(*event);
    // SDL ignores the result of an event watch, so this does not filter the event.
    return 0;
}

void SdlInput::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        handleKey(event.key);
    } else if (event.type == SDL_JOYBUTTONDOWN) {
        handlePadButton(event.jbutton);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        // Nothing pressed before the loss may be read after the focus returns, whether held or
        // only latched.
        down_.reset();
        keyPresses_.clear();
        padPresses_.clear();
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& key) {
    const int scancode = key.keysym.scancode;
    // The bitset's index operator does not check its range, and a pushed event can carry an
    // unusual value.
    if (scancode < 0 || scancode >= scancodeCount) {
        return;
    }
    const auto index = static_cast<std::size_t>(scancode);
    down_[index] = key.type == SDL_KEYDOWN;
    if (key.type == SDL_KEYDOWN) {
        keyPresses_.press(index);
    }
}

void SdlInput::handlePadButton(const SDL_JoyButtonEvent& button) {
    // The event names the joystick by instance id, not by device index, so the id is asked of the
    // open pad.
    if (pad_ != nullptr && button.which == SDL_JoystickInstanceID(pad_) && button.button < padButtonCount) {
        padPresses_.press(button.button);
    }
}

// A key pressed and released since the last read has its bit clear in down_ but set in the latch,
// so it reads as down here and as up at the next read. Only entries of keys that are down are
// written, so two scancodes with one scan code do not cancel each other.
void SdlInput::keysDown(KeyBytes& dik, ReadPath path) {
    const std::bitset<scancodeCount> down = down_ | keyPresses_.take(path);
    for (std::size_t scancode = 0; scancode < down.size(); ++scancode) {
        std::uint8_t code = dikOfScancode(static_cast<int>(scancode));
        if (down[scancode] && code != 0) {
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
        // If the open fails, pad_ stays null while joysticksStarted_ stays true, so the destructor
        // still ends the subsystem.
        pad_ = SDL_JoystickOpen(0);
    }
    return pad_ != nullptr;
}

bool SdlInput::readPad(PadSample& sample, ReadPath path) {
    if (pad_ == nullptr) {
        return false;
    }
    SDL_JoystickUpdate();
    // Both early returns leave sample untouched and keep the latched presses for a later read.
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
    // Bit i stands for button i, so button 3 gives 8; buttons from padButtonCount on are left out,
    // as in handlePadButton.
    int buttons = std::min(SDL_JoystickNumButtons(pad_), padButtonCount);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(pad_, i) != 0) {
            sample.buttons |= 1u << i;
        }
    }
    sample.buttons |= static_cast<std::uint32_t>(padPresses_.take(path).to_ulong());
    return true;
}

} // namespace platform::input
