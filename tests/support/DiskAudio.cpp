/*
 * Loads raw float samples from a file and measures the tone in them, working in stereo frames of
 * two samples.
 */
#include "tests/support/DiskAudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace vx::test {

std::vector<float> readDiskAudio(const std::string& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    // An unreadable size gives no samples, and a trailing partial float is dropped.
    std::vector<float> samples(error ? 0 : bytes / sizeof(float));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

StereoLevels toneLevels(const std::vector<float>& stereo, std::size_t marginFrames) {
    const auto loud = [](float x) { return std::fabs(x) > 1e-3f; };
    const auto first =
        static_cast<std::size_t>(std::find_if(stereo.begin(), stereo.end(), loud) - stereo.begin()) / 2;
    // One past the last loud frame: if sample 9 is the last loud one, (10 + 1) / 2 gives 5, as
    // sample 9 lies in frame 4.
    const auto last =
        static_cast<std::size_t>(stereo.rend() - std::find_if(stereo.rbegin(), stereo.rend(), loud) + 1) / 2;
    StereoLevels levels;
    // Covers silence as well, where last is 0, and keeps the divisor to - from above zero.
    if (last <= first + 2 * marginFrames) {
        return levels;
    }
    levels.loudFrames = last - first;
    double sums[2] = {0.0, 0.0};
    const std::size_t from = first + marginFrames;
    const std::size_t to = last - marginFrames;
    for (std::size_t frame = from; frame < to; ++frame) {
        for (std::size_t side = 0; side < 2; ++side) {
            sums[side] += double{stereo[2 * frame + side]} * stereo[2 * frame + side];
        }
    }
    levels.left = std::sqrt(sums[0] / static_cast<double>(to - from));
    levels.right = std::sqrt(sums[1] / static_cast<double>(to - from));
    return levels;
}

} // namespace vx::test
