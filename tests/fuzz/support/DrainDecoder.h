#pragma once
// Reads a sound decoder as a player would, to its end or to a bound on the bytes produced (a source
// with a loop point never ends), checking what every decoder promises.
#include "engine/game/SoundDecoder.h"
#include "tests/fuzz/support/DecoderInput.h"

#include <cstdint>

namespace vx::fuzz {

// Enough to pass every loop point of a short file a few times.
constexpr std::uint64_t maxDecodedBytes = 1 << 20;
constexpr int maxReads = 4096;

// The bytes produced in all.
std::uint64_t drainDecoder(game::SoundDecoder& decoder, const DecoderInput& input);

} // namespace vx::fuzz
