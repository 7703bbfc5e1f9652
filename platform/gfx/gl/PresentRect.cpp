/*
 * Scales both axes by the smaller of the two ratios, so that neither side outgrows the drawable.
 */
#include "platform/gfx/gl/PresentRect.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {

PresentRect presentRect(bool windowed, std::uint32_t backBufferWidth, std::uint32_t backBufferHeight,
                        int drawableWidth, int drawableHeight) {
    // An empty back buffer has no aspect to keep and would divide by zero below.
    if (windowed || backBufferWidth == 0 || backBufferHeight == 0) {
        return {0, 0, drawableWidth, drawableHeight};
    }
    // 640x480 in a 1920x1080 drawable gives 3 and 2.25; 2.25 wins, for 1440x1080 at (240, 0).
    const double scale = std::min(static_cast<double>(drawableWidth) / backBufferWidth,
                                  static_cast<double>(drawableHeight) / backBufferHeight);
    const int width = static_cast<int>(std::lround(backBufferWidth * scale));
    const int height = static_cast<int>(std::lround(backBufferHeight * scale));
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

} // namespace platform::gfx
