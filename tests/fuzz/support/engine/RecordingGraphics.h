#pragma once
// The engine started once per process on the recording graphics device, headless, for harnesses
// whose readers fill device resources (textures, models).
#include "platform/gfx/test/RecordingDevice.h"

namespace vx::fuzz {

// Starts the engine on the first call. The device's recorded calls are the caller's to clear.
platform::gfx::RecordingDevice& recordingDevice();

} // namespace vx::fuzz
