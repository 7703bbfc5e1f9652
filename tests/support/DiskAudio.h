#pragma once
// Reads back what SDL's disk audio driver wrote (32-bit float samples, interleaved stereo) and
// measures the level of a tone in it.
#include <cstddef>
#include <string>
#include <vector>

namespace vx::test {

std::vector<float> readDiskAudio(const std::string& file);

struct StereoLevels {
    // Root mean square of each channel.
    double left = 0.0;
    double right = 0.0;
    // Frames from the first to the last sample above silence.
    std::size_t loudFrames = 0;
};

// The levels between the first and the last sample above silence, leaving marginFrames out at
// either end (where converters ramp in and out).
StereoLevels toneLevels(const std::vector<float>& stereo, std::size_t marginFrames);

} // namespace vx::test
