#pragma once
// The keyboard, read once per main-loop pass as an input listener: the current and the previous
// state of 256 keys by DirectInput scan code (keyDown set while a key is down). The DirectInput
// keyboard is used while the window is in the foreground; otherwise, or when DirectInput is switched
// off, the Win32 key state through the virtual-key table. The keypad and the right-hand modifier
// keys read as their main-row and left-hand twins.
#include "engine/core/Singleton.h"
#include "engine/game/InputManagerBase.h"
#include "platform/input/Input.h"

#include <cstdint>

namespace vx::game {

class KeyboardManager : public InputManagerBase, public Singleton<KeyboardManager> {
public:
    // Keypad keys read as the main-row keys (on by default).
    void setMergeNumpad(bool merge) { mergeNumpad_ = merge; }
    // Right Shift and right Ctrl read as the left ones (on by default).
    void setMergeLeftRight(bool merge) { mergeLeftRight_ = merge; }

    // One read of the keyboard: the current state becomes the previous one.
    void onFrame() override;

    // Down in this pass.
    bool isDown(std::uint8_t scanCode) const { return (current_[scanCode] & platform::input::keyDown) != 0; }
    // Down in this pass and up in the one before.
    bool isPressed(std::uint8_t scanCode) const;
    // The name the action and menu keys use for isPressed.
    bool isKeyPressed(std::uint8_t scanCode) const { return isPressed(scanCode); }

    const platform::input::KeyBytes& currentState() const { return current_; }
    const platform::input::KeyBytes& previousState() const { return previous_; }

private:
    friend Singleton<KeyboardManager>;
    KeyboardManager();
    ~KeyboardManager();

    bool createDevice() override;
    // The DirectInput keyboard, acquired again once when the read fails; false when not read.
    bool readDevice();
    // The Win32 key state; scan codes without a virtual key read as up.
    void readKeyState();
    void merge();

    bool mergeNumpad_ = true;
    bool mergeLeftRight_ = true;
    platform::input::KeyBytes previous_{};
    platform::input::KeyBytes current_{};
};

} // namespace vx::game
