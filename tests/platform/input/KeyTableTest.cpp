/*
 * Checks the key table, which links SDL scancodes, DirectInput scan codes and Win32 virtual keys,
 * against two tables written out by hand. One lists named keys with their physical position; the
 * other is the engine's way back from virtual key to scan code. The tests look up the named keys,
 * check every row for consistency, then follow each row to its virtual key and back. The letters
 * of the second table are taken from the first 26 entries of namedKeys, so those must stay in
 * order from A to Z.
 */
#include "platform/input/KeyTable.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string_view>

namespace {

using platform::input::dikOfScancode;
using platform::input::keyMappings;
using platform::input::vkOfDik;

// A key's expected scan code and its position on the keyboard. SDL names positions after the US
// layout while the names here follow the Japanese one, which is why Atmark sits on SDL's left
// bracket and LeftBracket on its right bracket.
struct NamedKey {
    std::string_view name;
    std::uint8_t dik;
    int scancode; // the physical key
};

// The configuration file's 53 key names with their scan codes, then the fixed keys of the game.
const NamedKey namedKeys[] = {
    {"A", 30, SDL_SCANCODE_A},
    {"B", 48, SDL_SCANCODE_B},
    {"C", 46, SDL_SCANCODE_C},
    {"D", 32, SDL_SCANCODE_D},
    {"E", 18, SDL_SCANCODE_E},
    {"F", 33, SDL_SCANCODE_F},
    {"G", 34, SDL_SCANCODE_G},
    {"H", 35, SDL_SCANCODE_H},
    {"I", 23, SDL_SCANCODE_I},
    {"J", 36, SDL_SCANCODE_J},
    {"K", 37, SDL_SCANCODE_K},
    {"L", 38, SDL_SCANCODE_L},
    {"M", 50, SDL_SCANCODE_M},
    {"N", 49, SDL_SCANCODE_N},
    {"O", 24, SDL_SCANCODE_O},
    {"P", 25, SDL_SCANCODE_P},
    {"Q", 16, SDL_SCANCODE_Q},
    {"R", 19, SDL_SCANCODE_R},
    {"S", 31, SDL_SCANCODE_S},
    {"T", 20, SDL_SCANCODE_T},
    {"U", 22, SDL_SCANCODE_U},
    {"V", 47, SDL_SCANCODE_V},
    {"W", 17, SDL_SCANCODE_W},
    {"X", 45, SDL_SCANCODE_X},
    {"Y", 21, SDL_SCANCODE_Y},
    {"Z", 44, SDL_SCANCODE_Z},
    {"0", 11, SDL_SCANCODE_0},
    {"1", 2, SDL_SCANCODE_1},
    {"2", 3, SDL_SCANCODE_2},
    {"3", 4, SDL_SCANCODE_3},
    {"4", 5, SDL_SCANCODE_4},
    {"5", 6, SDL_SCANCODE_5},
    {"6", 7, SDL_SCANCODE_6},
    {"7", 8, SDL_SCANCODE_7},
    {"8", 9, SDL_SCANCODE_8},
    {"9", 10, SDL_SCANCODE_9},
    {"Control", 29, SDL_SCANCODE_LCTRL},
    {"Shift", 42, SDL_SCANCODE_LSHIFT},
    {"Space", 57, SDL_SCANCODE_SPACE},
    {"Caps", 58, SDL_SCANCODE_CAPSLOCK},
    {"Tab", 15, SDL_SCANCODE_TAB},
    {"Semicolon", 39, SDL_SCANCODE_SEMICOLON},
    {"Colon", 146, SDL_SCANCODE_APOSTROPHE},
    {"Comma", 51, SDL_SCANCODE_COMMA},
    {"Period", 52, SDL_SCANCODE_PERIOD},
    {"Slash", 53, SDL_SCANCODE_SLASH},
    {"Yen", 125, SDL_SCANCODE_INTERNATIONAL3},
    {"BackSlash", 43, SDL_SCANCODE_INTERNATIONAL1},
    {"Atmark", 145, SDL_SCANCODE_LEFTBRACKET},
    {"Minus", 12, SDL_SCANCODE_MINUS},
    {"PrevTrack", 144, SDL_SCANCODE_EQUALS},
    {"LeftBracket", 26, SDL_SCANCODE_RIGHTBRACKET},
    {"RightBracket", 27, SDL_SCANCODE_BACKSLASH},
    // Fixed keys.
    {"left", 203, SDL_SCANCODE_LEFT},
    {"right", 205, SDL_SCANCODE_RIGHT},
    {"up", 200, SDL_SCANCODE_UP},
    {"down", 208, SDL_SCANCODE_DOWN},
    {"Enter", 28, SDL_SCANCODE_RETURN},
    {"BackSpace", 14, SDL_SCANCODE_BACKSPACE},
    {"Escape", 1, SDL_SCANCODE_ESCAPE},
    // Second keys with the same code.
    {"BackSlash (ISO)", 43, SDL_SCANCODE_NONUSBACKSLASH},
    {"RightBracket (ISO)", 27, SDL_SCANCODE_NONUSHASH},
};

TEST(KeyTable, NamedKeysHaveTheirScanCodes) {
    // The sum is 62: the named keys of the configuration, the fixed keys and the two second keys.
    // Adding or dropping an entry stops the build until the count is adjusted.
    static_assert(std::size(namedKeys) == 53 + 7 + 2);
    for (const NamedKey& key : namedKeys) {
        EXPECT_EQ(dikOfScancode(key.scancode), key.dik) << key.name;
    }
}

TEST(KeyTable, EachScancodeOnceAndOutOfRangeUnmapped) {
    std::set<int> seen;
    for (const auto& row : keyMappings()) {
        // Only scancodes must be unique. Two rows may share a scan code, as 43 and 27 do for the
        // ISO keys.
        EXPECT_TRUE(seen.insert(row.scancode).second) << "scancode " << row.scancode;
        // 0 is the answer for an unmapped key, so a row holding it could not be told from a
        // missing one.
        EXPECT_NE(row.dik, 0) << "scancode " << row.scancode;
        EXPECT_EQ(dikOfScancode(row.scancode), row.dik);
    }
    EXPECT_EQ(dikOfScancode(SDL_SCANCODE_UNKNOWN), 0);
    // Values outside the table on either side must give 0 and not read past it.
    EXPECT_EQ(dikOfScancode(-1), 0);
    EXPECT_EQ(dikOfScancode(platform::input::scancodeCount), 0);
    // A real SDL key that has no row also gives 0.
    EXPECT_EQ(dikOfScancode(SDL_SCANCODE_AUDIOPLAY), 0);
}

// The engine's table from virtual key back to scan code (Win32 path), written out by value.
std::map<std::uint8_t, std::uint8_t> vkToDik() {
    std::map<std::uint8_t, std::uint8_t> table = {
        {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x13, 0xC5}, {0x1B, 0x01}, {0x20, 0x39}, {0x21, 0xC9},
        {0x22, 0xD1}, {0x23, 0xCF}, {0x24, 0xC7}, {0x25, 0xCB}, {0x26, 0xC8}, {0x27, 0xCD}, {0x28, 0xD0},
        {0x2D, 0xD2}, {0x2E, 0xD3}, {0x30, 0x0B}, {0x6A, 0x37}, {0x6B, 0x4E}, {0x6D, 0x4A}, {0x6E, 0x53},
        {0x6F, 0xB5}, {0x7A, 0x57}, {0x7B, 0x58}, {0x91, 0x46}, {0xA0, 0x2A}, {0xA1, 0x36}, {0xA2, 0x1D},
        {0xA3, 0x9D}, {0xBA, 0x92}, {0xBB, 0x27}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34}, {0xBF, 0x35},
        {0xC0, 0x91}, {0xDB, 0x1A}, {0xDC, 0x7D}, {0xDD, 0x1B}, {0xDE, 0x90}, {0xE2, 0x2B}, {0xF0, 0x3A},
    };
    // Digits 1 to 9 run in step: 0x31 gives 0x02 and 0x39 gives 0x0A. The 0 key follows 9 on the
    // keyboard, so its 0x0B is listed above under 0x30.
    for (int i = 1; i <= 9; ++i) {
        table[static_cast<std::uint8_t>(0x30 + i)] = static_cast<std::uint8_t>(0x01 + i);
    }
    // Indexed by digit. Keypad scan codes follow the rows of keys, with 7, 8, 9 first at 0x47 to
    // 0x49, so they cannot be computed from the digit.
    const std::uint8_t numpad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    for (int i = 0; i < 10; ++i) {
        table[static_cast<std::uint8_t>(0x60 + i)] = numpad[i];
        // F1 to F10 are 0x3B to 0x44. F11 and F12 do not continue that run and are listed above as
        // 0x57 and 0x58.
        table[static_cast<std::uint8_t>(0x70 + i)] = static_cast<std::uint8_t>(0x3B + i); // F1…F10
    }
    for (int i = 0; i < 26; ++i) {
        // Index 0 is A, so 0x41 gets 30, and index 25 is Z, so 0x5A gets 44.
        table[static_cast<std::uint8_t>(0x41 + i)] = namedKeys[i].dik;
    }
    return table;
}

TEST(KeyTable, VirtualKeysLeadBackToTheSameScanCode) {
    const auto engineTable = vkToDik();
    // Collects the virtual keys that the rows produce. Each is checked to be in the engine's table
    // before the sizes are compared, so equal sizes mean equal sets.
    std::set<std::uint8_t> reached;
    for (const auto& row : keyMappings()) {
        // The lookup goes by scan code alone, so rows sharing one must also share their virtual
        // key.
        EXPECT_EQ(vkOfDik(row.dik), row.vk) << "scancode " << row.scancode;
        if (row.vk == 0) {
            // A row without a virtual key has nothing to lead back to; 0 must not be a key of the
            // engine's table either.
            EXPECT_EQ(engineTable.count(row.vk), 0u);
            continue;
        }
        reached.insert(row.vk);
        // Stops the test here if the key is missing, because at() below would throw.
        ASSERT_EQ(engineTable.count(row.vk), 1u) << "scancode " << row.scancode;
        // Keypad Enter sets Return in the Win32 key state, as on Windows.
        std::uint8_t expected = row.scancode == SDL_SCANCODE_KP_ENTER ? 0x1C : row.dik;
        EXPECT_EQ(engineTable.at(row.vk), expected) << "scancode " << row.scancode;
    }
    // Every virtual key the engine maps can be produced.
    EXPECT_EQ(reached.size(), engineTable.size());
}

} // namespace
