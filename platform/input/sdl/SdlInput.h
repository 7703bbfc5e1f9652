#pragma once
// Input over SDL: its own key state from the key events (SDL's keyboard state does not see pushed
// events), the focus from the window events, and the first raw SDL joystick (not the game-controller
// layer, so button numbers stay those of the device). Key and button presses are latched until the
// next read, since SDL's pump may take a press and its release together between two frames.
#include "platform/input/Input.h"
#include "platform/input/KeyTable.h"
#include "platform/input/sdl/PressLatch.h"

#include <SDL.h>

#include <bitset>

namespace platform::input {

class SdlInput final : public Input {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

protected:
    bool hasFocus() const override { return focused_; }
    void keysDown(KeyBytes& dik, ReadPath path) override;
    bool openPad() override;
    bool readPad(PadSample& sample, ReadPath path) override;

private:
    static int watch(void* self, SDL_Event* event);
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handlePadButton(const SDL_JoyButtonEvent& button);

    std::bitset<scancodeCount> down_;
    PressLatch<scancodeCount> keyPresses_;
    PressLatch<padButtonCount> padPresses_;
    bool focused_ = false;
    bool eventsStarted_ = false;
    bool joysticksStarted_ = false;
    SDL_Joystick* pad_ = nullptr;
};

} // namespace platform::input
