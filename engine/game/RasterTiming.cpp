#include "engine/game/RasterTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vx::game::detail {
namespace {

// A reading more than this below the previous one means the raster started a new frame.
constexpr int wrapDistance = 10;
constexpr double maximumRateDifference = 4.0;

// Follows the scan line reading by reading, keeping the highest line seen outside wraps. Gives up
// when the line cannot be read or a second passes, so a display that never wraps ends the
// calibration instead of hanging it.
class ScanLineWatcher {
public:
    ScanLineWatcher(Clock& clock, const ScanLineReader& read) : clock_(clock), read_(read) {}

    bool start() {
        deadline_ = clock_.now() + static_cast<std::int64_t>(clock_.ticksPerSecond());
        const std::optional<int> line = read_();
        if (!line) {
            return false;
        }
        previous_ = maximum_ = *line;
        return true;
    }

    // Reads until the next wrap; onLine sees every reading before it. False when giving up.
    template <class OnLine>
    bool untilWrap(OnLine onLine) {
        for (;;) {
            const std::optional<int> line = read_();
            if (!line || clock_.now() > deadline_) {
                return false;
            }
            const bool wrapped = *line < previous_ - wrapDistance;
            previous_ = *line;
            if (wrapped) {
                return true;
            }
            maximum_ = std::max(maximum_, *line);
            onLine(*line);
        }
    }

    bool untilWrap() {
        return untilWrap([](int) {});
    }

    int maximum() const { return maximum_; }

private:
    Clock& clock_;
    const ScanLineReader& read_;
    std::int64_t deadline_ = 0;
    int previous_ = 0;
    int maximum_ = 0;
};

} // namespace

std::optional<RasterTiming> calibrateRaster(Clock& clock, const ScanLineReader& readScanLine,
                                            int framesPerSecond) {
    ScanLineWatcher watcher(clock, readScanLine);
    if (!watcher.start() || !watcher.untilWrap()) {
        return std::nullopt;
    }
    const std::int64_t t0 = clock.now();
    std::optional<int> firstVisible;
    std::int64_t t1 = t0;
    const bool framed = watcher.untilWrap([&](int line) {
        if (!firstVisible && line >= 0) {
            firstVisible = line;
            t1 = clock.now();
        }
    });
    if (!framed || !watcher.untilWrap() || !watcher.untilWrap() || !watcher.untilWrap()) {
        return std::nullopt;
    }
    const std::int64_t t2 = clock.now();
    const double ticksPerSecond = static_cast<double>(clock.ticksPerSecond());
    const std::int64_t period = (t2 - t0 + 2) / 4;
    if (period <= 0) {
        return std::nullopt;
    }
    const double rate = ticksPerSecond / static_cast<double>(period);
    if (std::fabs(rate - framesPerSecond) >= maximumRateDifference) {
        return std::nullopt;
    }
    const double frameTime = 1.0 / rate;
    const double untilVisible = static_cast<double>(t1 - t0) / ticksPerSecond;
    const int visibleLine = firstVisible.value_or(0);
    const int maximum = watcher.maximum();
    // The blank is the time to the first visible line less the time the raster spent on the
    // lines above it.
    const double blank = maximum > visibleLine ? untilVisible - (frameTime - untilVisible) * visibleLine /
                                                                    (maximum - visibleLine)
                                               : untilVisible;
    return RasterTiming{frameTime - std::max(blank, 0.0), maximum};
}

} // namespace vx::game::detail
