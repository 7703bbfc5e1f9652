#include "tests/fuzz/support/DecoderInput.h"

#include <array>

namespace vx::fuzz {
namespace {

// From single bytes (frames split across reads) to half a second of 44.1 kHz stereo.
constexpr std::array<std::uint32_t, 8> pieces{1, 2, 3, 64, 1000, 4096, 8192, 88200};
constexpr std::array<std::int32_t, 4> loopPoints{-1, 0, 10, 17470};

} // namespace

DecoderInput DecoderInput::of(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    return {data[0], {data + 1, size - 1}};
}

std::uint32_t DecoderInput::pieceBytes() const {
    return pieces[options & pieceMask];
}

std::int32_t DecoderInput::loopPoint() const {
    return loopPoints[options >> loopShift];
}

} // namespace vx::fuzz
