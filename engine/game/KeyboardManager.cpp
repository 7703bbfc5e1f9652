#include "engine/game/KeyboardManager.h"

#include "engine/core/ReportLastError.h"
#include "platform/input/VirtualKeys.h"

#include <array>
#include <utility>

namespace vx::game {

using namespace platform::input;

namespace {

constexpr std::uint8_t rightShift = 0x36;

// Virtual key to scan code, the OEM keys as on a Japanese keyboard (colon, at-sign, circumflex,
// yen, caps lock). The plain Shift, Control and Alt codes have none.
constexpr std::pair<std::uint8_t, std::uint8_t> fixedKeys[] = {
    {vkBack, 0x0E},     {vkTab, 0x0F},      {vkReturn, 0x1C},    {vkPause, 0xC5},    {vkEscape, 0x01},
    {vkSpace, 0x39},    {vkPrior, 0xC9},    {vkNext, 0xD1},      {vkEnd, 0xCF},      {vkHome, 0xC7},
    {vkLeft, 0xCB},     {vkUp, 0xC8},       {vkRight, 0xCD},     {vkDown, 0xD0},     {vkInsert, 0xD2},
    {vkDelete, 0xD3},   {vkMultiply, 0x37}, {vkAdd, 0x4E},       {vkSubtract, 0x4A}, {vkDecimal, 0x53},
    {vkDivide, 0xB5},   {vkF1 + 10, 0x57},  {vkF1 + 11, 0x58},   {vkScroll, 0x46},   {vkLShift, 0x2A},
    {vkRShift, 0x36},   {vkLControl, 0x1D}, {vkRControl, 0x9D},  {vkOem1, 0x92},     {vkOemPlus, 0x27},
    {vkOemComma, 0x33}, {vkOemMinus, 0x0C}, {vkOemPeriod, 0x34}, {vkOem2, 0x35},     {vkOem3, 0x91},
    {vkOem4, 0x1A},     {vkOem5, 0x7D},     {vkOem6, 0x1B},      {vkOem7, 0x90},     {vkOem102, 0x2B},
    {vkOemAttn, 0x3A},
};

// Scan codes of A … Z, of the digits 0 … 9 and of the keypad's 0 … 9.
constexpr std::uint8_t letterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint8_t digitCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr std::uint8_t keypadCodes[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// Each main key and the keypad key that reads as it.
constexpr std::pair<std::uint8_t, std::uint8_t> keypadMerges[] = {
    {0x0B, 0x52}, {0x02, 0x4F}, {0x03, 0x50}, {0x04, 0x51}, {0x05, 0x4B}, {0x06, 0x4C}, {0x07, 0x4D},
    {0x08, 0x47}, {0x09, 0x48}, {0x0A, 0x49}, {0x0C, 0x4A}, {0x35, 0xB5}, {0x34, 0x53}, {0x1C, 0x9C},
};
constexpr std::pair<std::uint8_t, std::uint8_t> leftRightMerges[] = {{0x2A, 0x36}, {0x1D, 0x9D}};

using VkTable = std::array<std::uint8_t, 256>;

VkTable buildVkToDik() {
    VkTable table{};
    for (auto [vk, dik] : fixedKeys) {
        table[vk] = dik;
    }
    for (int i = 0; i < 26; ++i) {
        table[vkA + i] = letterCodes[i];
    }
    for (int i = 0; i < 10; ++i) {
        table[vk0 + i] = digitCodes[i];
        table[vkNumpad0 + i] = keypadCodes[i];
    }
    for (int i = 0; i < 10; ++i) {
        table[vkF1 + i] = static_cast<std::uint8_t>(0x3B + i);
    }
    return table;
}

const VkTable& vkToDik() {
    static const VkTable table = buildVkToDik();
    return table;
}

template <std::size_t N>
void mergeInto(KeyBytes& keys, const std::pair<std::uint8_t, std::uint8_t> (&merges)[N]) {
    for (auto [into, from] : merges) {
        keys[into] |= keys[from];
    }
}

} // namespace

KeyboardManager::KeyboardManager() {
    vkToDik();
}

KeyboardManager::~KeyboardManager() = default;

// The keyboard device always exists; acquiring it fails in the background, which the reads retry.
bool KeyboardManager::createDevice() {
    input().acquireKeyboard();
    return true;
}

void KeyboardManager::onFrame() {
    initialiseOnce();
    previous_ = current_;
    if (noDirectInput() || !hasDevice() || !readDevice()) {
        readKeyState();
    }
    merge();
}

bool KeyboardManager::readDevice() {
    Input& keyboard = input();
    bool read = keyboard.getKeyboardDeviceState(current_);
    if (!read && keyboard.acquireKeyboard()) {
        read = keyboard.getKeyboardDeviceState(current_);
    }
    if (read) {
        KeyBytes keyState;
        if (keyboard.getKeyboardState(keyState)) {
            current_[rightShift] = keyState[vkRShift];
        }
    }
    return read;
}

void KeyboardManager::readKeyState() {
    KeyBytes keyState;
    if (!input().getKeyboardState(keyState)) {
        reportLastError();
    }
    // Every byte is written, so a key without a virtual key (keypad Enter, Alt, …) cannot stay down.
    current_.fill(0);
    const VkTable& table = vkToDik();
    for (std::size_t vk = 0; vk < table.size(); ++vk) {
        if (table[vk] != 0) {
            current_[table[vk]] = keyState[vk];
        }
    }
}

void KeyboardManager::merge() {
    if (mergeNumpad_) {
        mergeInto(current_, keypadMerges);
    }
    if (mergeLeftRight_) {
        mergeInto(current_, leftRightMerges);
    }
}

bool KeyboardManager::isPressed(std::uint8_t scanCode) const {
    return isDown(scanCode) && (previous_[scanCode] & keyDown) == 0;
}

} // namespace vx::game
