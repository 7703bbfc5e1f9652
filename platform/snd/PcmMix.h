#pragma once
// Sample arithmetic shared by the mixers: PCM to float, gains into a stereo sum, clipping.
#include "platform/snd/Gain.h"

#include <cstddef>
#include <cstdint>

namespace platform::snd {

// Unsigned 8-bit or signed 16-bit little-endian samples to floats in [-1, 1).
void pcmToFloat(const std::uint8_t* pcm, std::size_t samples, std::uint16_t bitsPerSample, float* out);

// Adds frames of 1 or 2 channels to interleaved stereo; mono goes to both sides before the gains.
void addToStereo(const float* in, std::size_t frames, std::uint16_t channels, StereoGains gains,
                 float* stereo);

// Clips every sample to [-1, 1].
void clip(float* samples, std::size_t count);

} // namespace platform::snd
