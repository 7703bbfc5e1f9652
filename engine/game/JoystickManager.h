#pragma once
// The first game pad, read once per main-loop pass as an input listener: stick x and y in -1..1
// (left and up negative), the hat in degrees clockwise from up (-1 when centred) and 32 buttons
// (current and previous bytes, keyDown while down). Read through the DirectInput pad, made at the
// first pass, or, with DirectInput switched off, through the multimedia joystick functions, given
// up for the run at their first failure. A pad that cannot be read holds nothing down.
#include "engine/core/Singleton.h"
#include "engine/game/InputManagerBase.h"
#include "platform/input/Input.h"

#include <array>
#include <cstdint>

namespace vx::game {

class JoystickManager : public InputManagerBase, public Singleton<JoystickManager> {
public:
    using Buttons = std::array<std::uint8_t, platform::input::padButtonCount>;

    // False once the multimedia joystick functions have failed.
    bool joystickApiUsable() const { return joystickApiUsable_; }

    // One read of the pad: the current buttons become the previous ones.
    void onFrame() override;

    float x() const { return x_; }
    float y() const { return y_; }
    float pointOfView() const { return pointOfView_; }

    // button is 0 .. 31; any other index is never down.
    bool isDown(int button) const;
    // Down in this pass and up in the one before.
    bool isPressed(int button) const;
    // The name the action and menu keys use for isPressed.
    bool isButtonPressed(int button) const { return isPressed(button); }

    const Buttons& currentButtons() const { return current_; }
    const Buttons& previousButtons() const { return previous_; }

private:
    friend Singleton<JoystickManager>;
    JoystickManager() = default;
    ~JoystickManager() = default;

    bool createDevice() override;
    void readDevice();
    void readJoystickApi();
    void rest();

    bool joystickApiUsable_ = true;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float pointOfView_ = -1.0f;
    Buttons previous_{};
    Buttons current_{};
};

} // namespace vx::game
