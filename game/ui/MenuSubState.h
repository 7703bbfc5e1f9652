#pragma once
// What every sub-menu of the in-game menu shares: who owns the input, and its fade counters.
#include <cstdint>

namespace tesk {

class MenuPanel;

struct MenuSubState {
    bool active = false;
    MenuPanel* panel;
    std::int32_t openDelay = 0;
    std::int32_t closeDelay = 0;

    explicit MenuSubState(MenuPanel& owner) : panel(&owner) {}
    // Takes the input from the main menu, which fades out.
    void takeControl();
    // Cancel at the outermost level: fades out while the main menu fades in.
    void handBack();
    // True when this frame goes to a delay; the end of the fade-out returns the input.
    bool runDelays();
};

} // namespace tesk
