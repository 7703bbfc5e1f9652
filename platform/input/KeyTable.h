#pragma once
// Physical keys (SDL scancodes) to DirectInput scan codes and Win32 virtual keys. The OEM keys take the
// codes DirectInput reports on the Japanese layout, whose legends the configuration file names.
#include <cstdint>
#include <span>

namespace platform::input {

inline constexpr int scancodeCount = 512;

struct KeyMapping {
    int scancode;     // SDL_Scancode
    std::uint8_t dik; // DirectInput scan code
    std::uint8_t vk;  // virtual key, 0 when the key has none
};

// Every mapped key, one row per scancode.
std::span<const KeyMapping> keyMappings();

// 0 for a scancode without a scan code.
std::uint8_t dikOfScancode(int scancode);
// The virtual key a scan code sets in the Win32 key state, 0 for none.
std::uint8_t vkOfDik(std::uint8_t dik);

} // namespace platform::input
