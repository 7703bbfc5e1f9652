#pragma once
// Builds a RIFF WAVE file chunk by chunk, so fixtures can leave chunks out, put others between them,
// give them odd sizes with or without the pad byte, or state sizes that do not match what follows.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace writers {

struct WavFormat {
    std::uint16_t formatTag = 1; // 1 PCM, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
};

class WavWriter {
public:
    explicit WavWriter(WavFormat format) : format_(format) {}

    // A plain file: a 16-byte "fmt " chunk, then "data".
    static std::vector<std::uint8_t> plain(WavFormat format, std::span<const std::uint8_t> pcm);
    // Interleaved 16-bit samples as little-endian bytes.
    static std::vector<std::uint8_t> pcm16(std::span<const std::int16_t> samples);

    // "fmt " of chunkBytes: the 16-byte core (cut short below 16), then the extra size
    // (chunkBytes − 18); 40 bytes give the extensible layout (valid bits, channel mask, PCM
    // sub-format), other lengths zeros.
    WavWriter& fmt(std::uint32_t chunkBytes = 16);
    WavWriter& data(std::span<const std::uint8_t> pcm);
    // Any chunk; id is four characters.
    WavWriter& chunk(std::string_view id, std::span<const std::uint8_t> body);
    // The size field of the chunk added last, when it should not match its body.
    WavWriter& statedSize(std::uint32_t bytes);
    // Whether chunks added from now on get RIFF's pad byte after an odd size (on by default).
    WavWriter& padOddChunks(bool pad);

    std::vector<std::uint8_t> image() const;

private:
    struct Chunk {
        std::array<std::uint8_t, 4> id;
        std::vector<std::uint8_t> body;
        std::optional<std::uint32_t> statedSize;
        bool pad;
    };

    WavFormat format_;
    bool pad_ = true;
    std::vector<Chunk> chunks_;
};

} // namespace writers
