/*
 * Supplies the values for the virtual-key column of the table in KeyTable.cpp. Some are used as
 * they stand, others as the base of a run to which an index is added.
 */
#pragma once
// Win32 virtual-key codes, the indices of the key state that getKeyboardState fills.
#include <cstdint>

namespace platform::input {

inline constexpr std::uint8_t vkBack = 0x08;
inline constexpr std::uint8_t vkTab = 0x09;
inline constexpr std::uint8_t vkReturn = 0x0D;
inline constexpr std::uint8_t vkPause = 0x13;
inline constexpr std::uint8_t vkEscape = 0x1B;
inline constexpr std::uint8_t vkSpace = 0x20;
// vkPrior and vkNext are Page Up and Page Down.
inline constexpr std::uint8_t vkPrior = 0x21;
inline constexpr std::uint8_t vkNext = 0x22;
inline constexpr std::uint8_t vkEnd = 0x23;
inline constexpr std::uint8_t vkHome = 0x24;
inline constexpr std::uint8_t vkLeft = 0x25;
inline constexpr std::uint8_t vkUp = 0x26;
inline constexpr std::uint8_t vkRight = 0x27;
inline constexpr std::uint8_t vkDown = 0x28;
inline constexpr std::uint8_t vkInsert = 0x2D;
inline constexpr std::uint8_t vkDelete = 0x2E;
inline constexpr std::uint8_t vk0 = 0x30;       // '0'…'9' follow
// The code of a letter is vkA plus its place in the alphabet, so Z is 0x41 + 25 = 0x5A.
inline constexpr std::uint8_t vkA = 0x41;       // 'A'…'Z' follow
// The run ends at 0x60 + 9 = 0x69, just below vkMultiply.
inline constexpr std::uint8_t vkNumpad0 = 0x60; // VK_NUMPAD0…9 follow
inline constexpr std::uint8_t vkMultiply = 0x6A;
inline constexpr std::uint8_t vkAdd = 0x6B;
// 0x6C lies unused here between vkAdd and vkSubtract, so the operators cannot be computed as one
// run.
inline constexpr std::uint8_t vkSubtract = 0x6D;
inline constexpr std::uint8_t vkDecimal = 0x6E;
inline constexpr std::uint8_t vkDivide = 0x6F;
// F12 is 0x70 + 11 = 0x7B.
inline constexpr std::uint8_t vkF1 = 0x70; // F1…F12 follow
inline constexpr std::uint8_t vkScroll = 0x91;
// Left and right have separate codes here, and the key table uses these for Shift and Control.
inline constexpr std::uint8_t vkLShift = 0xA0;
inline constexpr std::uint8_t vkRShift = 0xA1;
inline constexpr std::uint8_t vkLControl = 0xA2;
inline constexpr std::uint8_t vkRControl = 0xA3;
// What is printed on an OEM key depends on the keyboard layout; the key table assigns these codes
// for the Japanese one.
inline constexpr std::uint8_t vkOem1 = 0xBA;
inline constexpr std::uint8_t vkOemPlus = 0xBB;
inline constexpr std::uint8_t vkOemComma = 0xBC;
inline constexpr std::uint8_t vkOemMinus = 0xBD;
inline constexpr std::uint8_t vkOemPeriod = 0xBE;
inline constexpr std::uint8_t vkOem2 = 0xBF;
inline constexpr std::uint8_t vkOem3 = 0xC0;
inline constexpr std::uint8_t vkOem4 = 0xDB;
inline constexpr std::uint8_t vkOem5 = 0xDC;
inline constexpr std::uint8_t vkOem6 = 0xDD;
inline constexpr std::uint8_t vkOem7 = 0xDE;
inline constexpr std::uint8_t vkOem102 = 0xE2;
inline constexpr std::uint8_t vkOemAttn = 0xF0;

} // namespace platform::input
