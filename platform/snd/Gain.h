#pragma once
// Linear gains from volume and pan in hundredths of a decibel.
#include <cstdint>

namespace platform::snd {

struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;

    friend bool operator==(const StereoGains&, const StereoGains&) = default;
};

// 10^(v / 2000); volumeMin and below give silence.
float gainFromHundredthsDb(std::int32_t hundredthsDb);

// Volume on both sides; a pan to the right lowers the left side by pan hundredths of a decibel,
// a pan to the left lowers the right side.
StereoGains stereoGains(std::int32_t volume, std::int32_t pan);

} // namespace platform::snd
