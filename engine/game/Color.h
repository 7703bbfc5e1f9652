#pragma once
// A 32-bit ARGB colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7, so that in memory the
// bytes are blue, green, red, alpha. 0xFFFFFFFF is opaque white and also means "no tint" wherever
// one colour modulates another.
#include <cstdint>

namespace vx::game {

struct Color {
    std::uint32_t value = 0;

    constexpr Color() = default;
    constexpr Color(std::uint32_t argb) : value(argb) {}
    static constexpr Color fromArgb(std::uint32_t alpha, std::uint32_t red, std::uint32_t green,
                                    std::uint32_t blue) {
        return Color((alpha & 0xFF) << 24 | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
    }

    constexpr std::uint32_t alpha() const { return value >> 24; }
    constexpr std::uint32_t red() const { return value >> 16 & 0xFF; }
    constexpr std::uint32_t green() const { return value >> 8 & 0xFF; }
    constexpr std::uint32_t blue() const { return value & 0xFF; }
    constexpr bool operator==(const Color&) const = default;

    // White takes the other colour; otherwise every channel becomes this * other / 255 (truncated).
    // Returns the new value.
    Color modulate(Color other);
    // Red, green and blue clamped to 0..255; alpha stays.
    void setRgb(int red, int green, int blue);
    // Puts source, whose alpha is its coverage, over this colour: alpha grows towards opaque and
    // the colour channels move towards the source in proportion to its share of the new alpha.
    void blend(Color source);
};

static_assert(sizeof(Color) == 4);

} // namespace vx::game
