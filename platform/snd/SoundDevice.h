#pragma once
// The sound device: one mixed output that makes secondary buffers.
#include "platform/snd/SoundBuffer.h"

#include <functional>
#include <memory>

namespace platform::snd {

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // The output is never shared exclusively; accepted for the engine's start-up order.
    virtual Result setCooperativeLevel(const void* window, CooperativeLevel level) = 0;

    // badFormat unless the format is PCM of 8 or 16 bits, 1 or 2 channels, 100..200000 frames per
    // second, with a block align and byte rate that match; invalidParam unless the size is whole
    // frames between 4 bytes and 0x0FFFFFFF.
    virtual Result createSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) = 0;
};

using SoundDeviceFactory = std::function<std::unique_ptr<SoundDevice>()>;

// Opens the default output (an SDL audio device), or what the installed factory gives; nullptr
// when no device can be had.
std::unique_ptr<SoundDevice> createSoundDevice();

// Picks the backend before the first device is made; an empty factory restores the SDL output.
void setSoundDeviceFactory(SoundDeviceFactory factory);

} // namespace platform::snd
