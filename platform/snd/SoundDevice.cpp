/*
 * Chooses what makes a sound device: an installed factory has priority, otherwise an SDL mixer is
 * opened and handed to a MixerDevice.
 */
#include "platform/snd/SoundDevice.h"

#include "platform/snd/MixerDevice.h"
#include "platform/snd/sdl/SdlMixer.h"

#include <mutex>

namespace platform::snd {
namespace {

std::mutex factoryMutex;
SoundDeviceFactory installedFactory;

} // namespace

std::unique_ptr<SoundDevice> createSoundDevice() {
    SoundDeviceFactory factory;
    {
        std::lock_guard guard(factoryMutex);
        // Copied so that the factory runs without the mutex held; one that calls
        // setSoundDeviceFactory would otherwise deadlock.
        factory = installedFactory;
    }
    if (factory) {
        return factory();
    }
    std::shared_ptr<SdlMixer> mixer = SdlMixer::open();
    if (mixer == nullptr) {
        return nullptr;
    }
    return std::make_unique<MixerDevice>(std::move(mixer));
}

void setSoundDeviceFactory(SoundDeviceFactory factory) {
    std::lock_guard guard(factoryMutex);
    installedFactory = std::move(factory);
}

} // namespace platform::snd
