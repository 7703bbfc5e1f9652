#pragma once
// Where Present puts the back buffer in the window's drawable: stretched over the whole client area
// when windowed; in full screen as large as fits with its aspect kept, centred between black bars.
// Measured from the drawable's top-left corner.
#include <cstdint>

namespace platform::gfx {

struct PresentRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PresentRect&) const = default;
};

PresentRect presentRect(bool windowed, std::uint32_t backBufferWidth, std::uint32_t backBufferHeight,
                        int drawableWidth, int drawableHeight);

} // namespace platform::gfx
