/*
 * Gathers one frame of input into a plain MenuKeys value, either from the input managers or from
 * lists of keys written by hand.
 */
#include "game/ui/MenuKeys.h"

#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"

namespace tesk {

MenuKeys MenuKeys::press(std::initializer_list<UIKey> keys) {
    MenuKeys result;
    for (UIKey key : keys) {
        result.pressed.set(static_cast<std::size_t>(key));
    }
    return result;
}

// Adds to the keys already held and returns this object, so calls can be chained after press();
// copy the result then, as press() returns a temporary. Only the first four keys fit: bitset::set
// throws std::out_of_range for the others.
MenuKeys& MenuKeys::hold(std::initializer_list<UIKey> keys) {
    for (UIKey key : keys) {
        held.set(static_cast<std::size_t>(key));
    }
    return *this;
}

MenuKeys readMenuKeys() {
    const UIKeyManager& manager = UIKeyManager::instance();
    MenuKeys keys;
    for (std::size_t i = 0; i < keys.pressed.size(); ++i) {
        keys.pressed[i] = manager.isPressed(static_cast<UIKey>(i));
    }
    for (std::size_t i = 0; i < keys.held.size(); ++i) {
        keys.held[i] = manager.isHeld(static_cast<UIKey>(i));
    }
    keys.anyPressed = manager.isAnyPressed();
    const vx::game::KeyboardManager& keyboard = vx::game::KeyboardManager::instance();
    // The loop ends once a key is found, so with codes 30 and 44 both down the result is 30.
    for (int code = 0; code < 256 && keys.keyboardKey == MenuKeys::noKey; ++code) {
        if (keyboard.isDown(static_cast<std::uint8_t>(code))) {
            keys.keyboardKey = code;
        }
    }
    const vx::game::JoystickManager& pad = vx::game::JoystickManager::instance();
    for (int button = 0; button < platform::input::padButtonCount && keys.padButton == MenuKeys::noKey;
         ++button) {
        if (pad.isDown(button)) {
            keys.padButton = button;
        }
    }
    return keys;
}

} // namespace tesk
