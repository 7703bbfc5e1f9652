#pragma once
// What the runs through the real main loop look at: the running game scene, the front panel, the
// back buffer's pixels, and screenshots saved for a person to look at.
#include "platform/sys/Utf.h"
#include "tests/support/game/RunningGame.h"
#include "tools/writers/PngWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tesk::test {

constexpr int screenWidth = 800, screenHeight = 600;

inline void saveScreenshot(const std::filesystem::path& folder, const std::string& name,
                           const std::vector<std::uint32_t>& pixels) {
    std::filesystem::create_directories(folder);
    writers::savePng(vx::WString(platform::toUtf16((folder / name).string())),
                     writers::PngImage::fromArgb(screenWidth, screenHeight, pixels));
}

// The share of the rectangle's pixels that are not black.
inline double litShare(const std::vector<std::uint32_t>& pixels, int left, int top, int right, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            lit += (pixels[static_cast<std::size_t>(y * screenWidth + x)] & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    return static_cast<double>(lit) / ((right - left) * (bottom - top));
}

inline bool anyLit(const std::vector<std::uint32_t>& pixels, int left, int top, int right, int bottom) {
    return litShare(pixels, left, top, right, bottom) > 0.0;
}

} // namespace tesk::test
