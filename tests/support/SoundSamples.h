#pragma once
// Samples the sound suites share: a tone to play, and the left channel of a mix to compare.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx::test {

// A 16-bit sine starting at 0, with its period in samples and its peak value.
std::vector<std::int16_t> sine(std::size_t samples, double periodSamples, double amplitude);

// The left channel of interleaved stereo floats as 16-bit values (exact for a mix at unit gain).
std::vector<int> left16(const std::vector<float>& stereo);

} // namespace vx::test
