#pragma once
// Input of the sound decoder harnesses: one byte of options, then the file. The options pick how a
// sound player would drive the decoder: the size of its reads, whether it asks the format first,
// rewinds before the first read or at the end, and (Ogg) the loop point.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vx::fuzz {

struct DecoderInput {
    static constexpr std::uint8_t pieceMask = 0x07; // index into the read sizes
    static constexpr std::uint8_t askFormat = 0x08;
    static constexpr std::uint8_t rewindFirst = 0x10;
    static constexpr std::uint8_t rewindAtEnd = 0x20;
    static constexpr int loopShift = 6; // two bits: no loop, 0 ms, 10 ms, 17470 ms

    std::uint8_t options = 0;
    std::span<const std::uint8_t> file;

    static DecoderInput of(const std::uint8_t* data, std::size_t size);

    std::uint32_t pieceBytes() const;
    std::int32_t loopPoint() const;
};

} // namespace vx::fuzz
