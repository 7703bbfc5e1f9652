/*
 * Converts decibel levels to linear factors.
 */
#include "platform/snd/Gain.h"

#include "platform/snd/SoundTypes.h"

#include <algorithm>
#include <cmath>

namespace platform::snd {

float gainFromHundredthsDb(std::int32_t hundredthsDb) {
    if (hundredthsDb <= volumeMin) {
        return 0.0f;
    }
    // For example, -600 gives 10^-0.3, about 0.5.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

StereoGains stereoGains(std::int32_t volume, std::int32_t pan) {
    const float gain = gainFromHundredthsDb(volume);
    // With pan 1000 the left factor is 10^-0.5, about 0.32, and the right is 1.
    return {gain * gainFromHundredthsDb(-std::max(pan, 0)), gain * gainFromHundredthsDb(std::min(pan, 0))};
}

} // namespace platform::snd
