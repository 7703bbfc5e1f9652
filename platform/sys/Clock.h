#pragma once
// The monotonic clocks: a millisecond clock like timeGetTime and a nanosecond performance
// counter. With options().virtualClock both read the virtual clock of the test backend.
#include <cstdint>
#include <optional>

namespace platform {

// Milliseconds since an arbitrary start; wraps at 2^32.
std::uint32_t milliseconds();

// Ticks of the performance counter; empty (errno set) when it cannot be read.
std::optional<std::int64_t> performanceCounter();

// Ticks per second of the performance counter; empty when there is no usable counter.
std::optional<std::int64_t> performanceFrequency();

} // namespace platform
