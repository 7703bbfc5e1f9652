/*
 * Tints, recolours and layers packed ARGB colours in integer arithmetic. Channels are computed in
 * 32 bits and packed back into one value, with divisions dropping the fraction.
 */
#include "engine/game/Color.h"

#include <algorithm>

namespace vx::game {
namespace {

constexpr std::uint32_t white = 0xFFFFFFFF;

std::uint32_t clampChannel(int value) {
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
}

// d + w * (s - d) / 256, the division truncating toward zero.
std::uint32_t moveChannel(std::uint32_t destination, std::uint32_t source, int weight) {
    const int difference = static_cast<int>(source) - static_cast<int>(destination);
    return static_cast<std::uint32_t>(static_cast<int>(destination) + weight * difference / 256);
}

} // namespace

Color Color::modulate(Color other) {
    if (value == white) {
        value = other.value;
        return *this;
    }
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // 128 by 128 gives 16384 / 255 = 64; a channel of 255 on either side leaves the other as
        // it is.
        const std::uint32_t product = (value >> shift & 0xFF) * (other.value >> shift & 0xFF) / 255;
        result |= product << shift;
    }
    value = result;
    return *this;
}

void Color::setRgb(int red, int green, int blue) {
    value = (value & 0xFF000000) | clampChannel(red) << 16 | clampChannel(green) << 8 | clampChannel(blue);
}

void Color::blend(Color source) {
    const std::uint32_t sourceAlpha = source.alpha();
    if (sourceAlpha == 0) {
        return;
    }
    if (sourceAlpha == 255) {
        value = source.value;
        return;
    }
    const std::uint32_t destinationAlpha = alpha();
    // Never zero here, since the source alpha is at least 1, so the division below is defined. Two
    // alphas of 128 give 128 + 128 * 128 / 256 = 192 and a weight of 32768 / 192 = 170; over alpha
    // 0 the weight is 256, which takes the source's colour whole.
    const std::uint32_t newAlpha = destinationAlpha + (256 - destinationAlpha) * sourceAlpha / 256;
    const int weight = static_cast<int>(sourceAlpha * 256 / newAlpha);
    *this =
        fromArgb(newAlpha, moveChannel(red(), source.red(), weight),
                 moveChannel(green(), source.green(), weight), moveChannel(blue(), source.blue(), weight));
}

} // namespace vx::game
