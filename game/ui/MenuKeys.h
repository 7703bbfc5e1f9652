#pragma once
// The keys of one frame as the menus read them, taken once per update so that a screen's rules
// can be driven by a table of frames as well as by the input managers.
#include "game/front/UIKeyManager.h"

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tesk {

struct MenuKeys {
    static constexpr int noKey = -1;

    std::bitset<7> pressed; // by UIKey Left .. Menu
    std::bitset<4> held;    // Left, Right, Up, Down
    bool anyPressed = false;
    int keyboardKey = noKey; // the lowest scan code down, noKey when none
    int padButton = noKey;   // the lowest pad button down, noKey when none

    bool isPressed(UIKey key) const { return pressed.test(static_cast<std::size_t>(key)); }
    bool isHeld(UIKey key) const { return held.test(static_cast<std::size_t>(key)); }

    // Builders for tables of frames.
    static MenuKeys press(std::initializer_list<UIKey> keys);
    MenuKeys& hold(std::initializer_list<UIKey> keys);
};

// This frame's keys from the UI key manager and the keyboard and pad managers.
MenuKeys readMenuKeys();

} // namespace tesk
