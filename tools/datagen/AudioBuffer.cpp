/*
 * Mixes sounds into interleaved float samples and converts them to 16-bit PCM, so sums may exceed
 * full scale until the final scaling.
 */
#include "tools/datagen/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace datagen {

void AudioBuffer::add(std::size_t frame, int channel, double value) {
    // Stereo frame 3, channel 1 is sample 7.
    const std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    if (i < samples_.size()) {
        samples_[i] += static_cast<float>(value);
    }
}

void AudioBuffer::addPanned(std::size_t frame, double value, double pan) {
    if (channels_ == 1) {
        add(frame, 0, value);
        return;
    }
    // The nearer side keeps full volume: pan 0.5 gives left 0.5 and right 1.
    add(frame, 0, value * std::min(1.0, 1 - pan));
    add(frame, 1, value * std::min(1.0, 1 + pan));
}

std::vector<std::int16_t> AudioBuffer::toPcm16(double peak) const {
    float loudest = 0;
    for (float s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer gets gain 0, which avoids dividing by zero.
    const double gain = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(samples_[i] * gain), -32767L, 32767L));
    }
    return out;
}

} // namespace datagen
