/*
 * Makes test tones and turns mixed floats back into 16-bit values.
 */
#include "tests/support/SoundSamples.h"

#include <cmath>

namespace vx::test {

// A period of 4 and an amplitude of 1000 give 0, 1000, 0, -1000.
std::vector<std::int16_t> sine(std::size_t samples, double periodSamples, double amplitude) {
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < samples; ++i) {
        out.push_back(
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * i / periodSamples))));
    }
    return out;
}

std::vector<int> left16(const std::vector<float>& stereo) {
    std::vector<int> values;
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        // 0.5 becomes 16384; int also holds the 32768 of a full 1.0.
        values.push_back(static_cast<int>(std::lround(stereo[i] * 32768.0f)));
    }
    return values;
}

} // namespace vx::test
