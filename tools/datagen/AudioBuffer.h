#pragma once
// Float sample buffers for the synthesizers and their conversion to 16-bit PCM.
#include <cstdint>
#include <vector>

namespace datagen {

class AudioBuffer {
public:
    AudioBuffer(int rate, int channels, std::size_t frames)
        : rate_(rate), channels_(channels), samples_(frames * static_cast<std::size_t>(channels), 0.0f) {}

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }

    // Adds to one channel of a frame; frames outside the buffer are ignored.
    void add(std::size_t frame, int channel, double value);
    // Adds to every channel, panned: -1 left, 0 centre, 1 right.
    void addPanned(std::size_t frame, double value, double pan = 0);

    // Scales the whole buffer so its peak is peak (0..1 of full scale), then rounds to 16 bits.
    std::vector<std::int16_t> toPcm16(double peak) const;

private:
    int rate_;
    int channels_;
    std::vector<float> samples_;
};

} // namespace datagen
