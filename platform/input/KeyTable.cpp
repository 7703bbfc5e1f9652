/*
 * Joins SDL scancodes, DirectInput scan codes and virtual keys in one list of rows, from which the
 * direct lookups are derived. The regular runs (letters, digits, keypad digits, F1 to F10) are
 * computed, and the irregular keys come from a literal table. The row list is built on first use,
 * and the two lookup arrays are filled from it, also on first use. After that everything is read
 * only. Zero stands for no code in both lookups.
 */
#include "platform/input/KeyTable.h"

#include "platform/input/VirtualKeys.h"

#include <SDL_scancode.h>

#include <array>
#include <cassert>

namespace platform::input {
namespace {

// A row with none still has a scan code, so dikOfScancode finds the key while vkOfDik gives 0 for
// it.
constexpr std::uint8_t none = 0;

// Letters and digits are added in code; this holds the rest.
constexpr KeyMapping fixedRows[] = {
    {SDL_SCANCODE_RETURN, 0x1C, vkReturn},
    {SDL_SCANCODE_ESCAPE, 0x01, vkEscape},
    {SDL_SCANCODE_BACKSPACE, 0x0E, vkBack},
    {SDL_SCANCODE_TAB, 0x0F, vkTab},
    {SDL_SCANCODE_SPACE, 0x39, vkSpace},
    {SDL_SCANCODE_MINUS, 0x0C, vkOemMinus},
    {SDL_SCANCODE_EQUALS, 0x90, vkOem7},         // JP ^ "PrevTrack"
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D, vkOem5}, // JP ¥ "Yen"
    {SDL_SCANCODE_LEFTBRACKET, 0x91, vkOem3},    // JP @ "Atmark"
    {SDL_SCANCODE_RIGHTBRACKET, 0x1A, vkOem4},   // JP [ "LeftBracket"
    {SDL_SCANCODE_BACKSLASH, 0x1B, vkOem6},      // JP ] "RightBracket"
    {SDL_SCANCODE_NONUSHASH, 0x1B, vkOem6},
    {SDL_SCANCODE_SEMICOLON, 0x27, vkOemPlus}, // "Semicolon"
    {SDL_SCANCODE_APOSTROPHE, 0x92, vkOem1},   // JP : "Colon"
    {SDL_SCANCODE_COMMA, 0x33, vkOemComma},
    {SDL_SCANCODE_PERIOD, 0x34, vkOemPeriod},
    {SDL_SCANCODE_SLASH, 0x35, vkOem2},
    {SDL_SCANCODE_GRAVE, 0x94, none},              // JP 半角/全角
    {SDL_SCANCODE_CAPSLOCK, 0x3A, vkOemAttn},      // "Caps"
    {SDL_SCANCODE_INTERNATIONAL1, 0x2B, vkOem102}, // JP ろ "BackSlash"
    {SDL_SCANCODE_NONUSBACKSLASH, 0x2B, vkOem102},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70, none}, // カタカナ/ひらがな
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, none}, // 変換
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B, none}, // 無変換
    {SDL_SCANCODE_F11, 0x57, vkF1 + 10},
    {SDL_SCANCODE_F12, 0x58, vkF1 + 11},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, vkScroll},
    {SDL_SCANCODE_PAUSE, 0xC5, vkPause},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7, none},
    {SDL_SCANCODE_INSERT, 0xD2, vkInsert},
    {SDL_SCANCODE_DELETE, 0xD3, vkDelete},
    {SDL_SCANCODE_HOME, 0xC7, vkHome},
    {SDL_SCANCODE_END, 0xCF, vkEnd},
    {SDL_SCANCODE_PAGEUP, 0xC9, vkPrior},
    {SDL_SCANCODE_PAGEDOWN, 0xD1, vkNext},
    {SDL_SCANCODE_UP, 0xC8, vkUp},
    {SDL_SCANCODE_DOWN, 0xD0, vkDown},
    {SDL_SCANCODE_LEFT, 0xCB, vkLeft},
    {SDL_SCANCODE_RIGHT, 0xCD, vkRight},
    {SDL_SCANCODE_KP_PERIOD, 0x53, vkDecimal},
    {SDL_SCANCODE_KP_PLUS, 0x4E, vkAdd},
    {SDL_SCANCODE_KP_MINUS, 0x4A, vkSubtract},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, vkMultiply},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5, vkDivide},
    {SDL_SCANCODE_KP_ENTER, 0x9C, vkReturn}, // as on Windows
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, none},
    {SDL_SCANCODE_LSHIFT, 0x2A, vkLShift},
    {SDL_SCANCODE_RSHIFT, 0x36, vkRShift},
    {SDL_SCANCODE_LCTRL, 0x1D, vkLControl},
    {SDL_SCANCODE_RCTRL, 0x9D, vkRControl},
    {SDL_SCANCODE_LALT, 0x38, none},
    {SDL_SCANCODE_RALT, 0xB8, none},
    {SDL_SCANCODE_LGUI, 0xDB, none},
    {SDL_SCANCODE_RGUI, 0xDC, none},
    {SDL_SCANCODE_APPLICATION, 0xDD, none},
};

// DirectInput codes of A…Z, of the main-row 1…9 and 0, of the keypad 1…9 and 0, of F1…F10.
constexpr std::uint8_t letterDik[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// The codes run upwards only within each keypad row: 1 to 3 from 0x4F, 4 to 6 from 0x4B, 7 to 9
// from 0x47, with 0 at 0x52. That is why they are listed and not computed.
constexpr std::uint8_t keypadDik[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};

// The terms after fixedRows are the letters, the main digits, the keypad digits and F1 to F10. A
// group added to buildRows needs its own term here, since the array has exactly this size.
constexpr std::size_t rowCount = std::size(fixedRows) + 26 + 10 + 10 + 10;

// Writes the computed groups first and then the fixed rows, with n as the running index across all
// of them.
std::array<KeyMapping, rowCount> buildRows() {
    std::array<KeyMapping, rowCount> rows{};
    std::size_t n = 0;
    for (int i = 0; i < 26; ++i) {
        // Only the scan code needs a table, because the other two columns are alphabetical: i = 25
        // gives Z, 0x2C and 0x41 + 25 = 0x5A.
        rows[n++] = {SDL_SCANCODE_A + i, letterDik[i], static_cast<std::uint8_t>(vkA + i)};
    }
    // SDL, like DirectInput, numbers the digit rows 1…9 then 0.
    for (int i = 0; i < 10; ++i) {
        // The modulo moves 0 to the end of the run: i = 0 gives 0x31 for 1, and i = 9 gives 0x30
        // for 0, whose scan code is 0x02 + 9 = 0x0B.
        auto vkDigit = static_cast<std::uint8_t>(vk0 + (i + 1) % 10);
        rows[n++] = {SDL_SCANCODE_1 + i, static_cast<std::uint8_t>(0x02 + i), vkDigit};
        auto vkPad = static_cast<std::uint8_t>(vkNumpad0 + (i + 1) % 10);
        rows[n++] = {SDL_SCANCODE_KP_1 + i, keypadDik[i], vkPad};
    }
    // Stops at F10 (0x3B + 9 = 0x44) because the scan codes of F11 and F12 do not continue the
    // run; those two are in fixedRows.
    for (int i = 0; i < 10; ++i) {
        rows[n++] = {SDL_SCANCODE_F1 + i, static_cast<std::uint8_t>(0x3B + i),
                     static_cast<std::uint8_t>(vkF1 + i)};
    }
    for (const KeyMapping& row : fixedRows) {
        rows[n++] = row;
    }
    // A rowCount that is too large would leave zeroed rows at the end, which would pass for
    // mappings of scancode 0.
    assert(n == rowCount);
    return rows;
}

// A local static is built at the first call, so use during the start-up of other translation units
// finds it complete.
const std::array<KeyMapping, rowCount>& rows() {
    static const std::array<KeyMapping, rowCount> table = buildRows();
    return table;
}

// Both arrays start at zero, so whatever no row names reads as no code.
struct Lookups {
    std::array<std::uint8_t, scancodeCount> dik{};
    std::array<std::uint8_t, 256> vk{};
};

const Lookups& lookups() {
    static const Lookups tables = [] {
        Lookups t;
        for (const KeyMapping& row : rows()) {
            t.dik[static_cast<std::size_t>(row.scancode)] = row.dik;
            // Two scancodes may share a scan code, as the two rows with 0x1B do. Such rows must
            // agree on the virtual key, because the later one overwrites the earlier.
            t.vk[row.dik] = row.vk;
        }
        return t;
    }();
    return tables;
}

} // namespace

// The span points into the static table, so it stays valid after the call.
std::span<const KeyMapping> keyMappings() {
    return rows();
}

std::uint8_t dikOfScancode(int scancode) {
    // Rejects the index before the array is touched; vkOfDik needs no such test, as a uint8_t
    // cannot pass the end of 256 entries.
    if (scancode < 0 || scancode >= scancodeCount) {
        return 0;
    }
    return lookups().dik[static_cast<std::size_t>(scancode)];
}

std::uint8_t vkOfDik(std::uint8_t dik) {
    return lookups().vk[dik];
}

} // namespace platform::input
