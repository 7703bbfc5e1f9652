#pragma once
// Process-wide switches that pick backends and test behaviour. main fills them from
// VX_* environment variables; tests set them directly before the first singleton is made.
#include <cstdint>
#include <optional>

namespace platform {

struct Options {
    bool headless = false;        // no message boxes: stderr only; yes/no questions answer No
    bool forceForeground = false; // the window always counts as the foreground window
    bool virtualClock = false;    // clocks advance a fixed step per read, timer waits jump to their due time
    std::optional<std::uint32_t> seed; // fixed seed for every "non-deterministic" draw
    bool syncWrites = true; // a replaced file reaches the disk before its rename (harnesses turn it off)
};

Options& options();

// VX_HEADLESS, VX_FOREGROUND, VX_VIRTUAL_CLOCK (0/1) and VX_SEED (decimal).
void loadOptionsFromEnvironment();

} // namespace platform
