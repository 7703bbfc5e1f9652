/*
 * Converts samples to float, sums them into a stereo mix and limits the result.
 */
#include "platform/snd/PcmMix.h"

#include <algorithm>
#include <cassert>

namespace platform::snd {

void pcmToFloat(const std::uint8_t* pcm, std::size_t samples, std::uint16_t bitsPerSample, float* out) {
    assert(bitsPerSample == 8 || bitsPerSample == 16);
    if (bitsPerSample == 8) {
        for (std::size_t i = 0; i < samples; ++i) {
            // Silence is 128 here: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            out[i] = (static_cast<int>(pcm[i]) - 128) / 128.0f;
        }
        return;
    }
    for (std::size_t i = 0; i < samples; ++i) {
        // The cast restores the sign: bytes 0x00, 0x80 form 0x8000, which is -32768 and gives -1.
        const auto value = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
        out[i] = value / 32768.0f;
    }
}

void addToStereo(const float* in, std::size_t frames, std::uint16_t channels, StereoGains gains,
                 float* stereo) {
    assert(channels == 1 || channels == 2);
    // For mono this is 0, so both sides read the same sample.
    const std::size_t right = channels - 1;
    for (std::size_t i = 0; i < frames; ++i) {
        const float* frame = in + i * channels;
        // Adds to what is there, so the sum must be initialised before the first buffer.
        stereo[2 * i] += frame[0] * gains.left;
        stereo[2 * i + 1] += frame[right] * gains.right;
    }
}

void clip(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
}

} // namespace platform::snd
