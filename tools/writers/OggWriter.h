#pragma once
// Encodes 16-bit PCM as an Ogg Vorbis file (vorbisenc, variable bit rate), with optional comments.
// The same samples and settings always give the same bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace writers {

class OggWriter {
public:
    OggWriter(int channels, long sampleRate) : channels_(channels), sampleRate_(sampleRate) {}

    // Vorbis quality, -0.1 (smallest) to 1.0; 0.3 by default.
    OggWriter& quality(float quality);
    // A user comment TAG=value in the comment header.
    OggWriter& comment(std::string_view tag, std::string_view value);

    // Interleaved samples (a whole number of frames; none gives a stream without audio). Empty when
    // the encoder refuses the channel count, rate or quality.
    std::vector<std::uint8_t> image(std::span<const std::int16_t> samples) const;

private:
    int channels_;
    long sampleRate_;
    float quality_ = 0.3f;
    std::vector<std::pair<std::string, std::string>> comments_;
};

} // namespace writers
