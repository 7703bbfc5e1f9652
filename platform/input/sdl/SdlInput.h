#pragma once
// Input over SDL: its own key state from the key events (SDL's keyboard state does not see pushed
// events), the focus from the window events, and the first raw SDL joystick (not the game-controller
// layer, so button numbers stay those of the device).
#include "platform/input/Input.h"
#include "platform/input/KeyTable.h"

#include <SDL.h>

#include <array>

namespace platform::input {

class SdlInput final : public Input {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

protected:
    bool hasFocus() const override { return focused_; }
    void keysDown(KeyBytes& dik) const override;
    bool openPad() override;
    bool readPad(PadSample& sample) override;

private:
    static int watch(void* self, SDL_Event* event);
    void handle(const SDL_Event& event);

    std::array<bool, scancodeCount> down_{};
    bool focused_ = false;
    bool eventsStarted_ = false;
    bool joysticksStarted_ = false;
    SDL_Joystick* pad_ = nullptr;
};

} // namespace platform::input
