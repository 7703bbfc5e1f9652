#pragma once
// Calibration of the scan-line wait: the display's frame time measured over four frames and the
// part of a frame outside the vertical blank.
#include "engine/core/Clock.h"

#include <functional>
#include <optional>

namespace vx::game::detail {

// The current scan line, -1 in the vertical blank; empty when the device cannot tell.
using ScanLineReader = std::function<std::optional<int>()>;

struct RasterTiming {
    double visiblePeriod = 0.0; // seconds
    int maximumScanLine = 0;
};

// Empty when the measured rate is 4 Hz or more away from framesPerSecond, when the scan line
// cannot be read, or when the display shows no frame within a second.
std::optional<RasterTiming> calibrateRaster(Clock& clock, const ScanLineReader& readScanLine,
                                            int framesPerSecond);

} // namespace vx::game::detail
