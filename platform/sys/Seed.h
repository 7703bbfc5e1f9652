#pragma once
// The system's non-deterministic random source, fixed by options().seed for deterministic runs.
#include <cstdint>

namespace platform {

// A value from std::random_device, or options().seed when it is set.
std::uint32_t seedSource();

} // namespace platform
