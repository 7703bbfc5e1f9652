#pragma once
// The device over any mixer: it checks buffer descriptions and attaches the buffers it makes.
#include "platform/snd/Mixer.h"
#include "platform/snd/SoundDevice.h"

#include <memory>

namespace platform::snd {

class MixerDevice final : public SoundDevice {
public:
    explicit MixerDevice(std::shared_ptr<Mixer> mixer);

    Result setCooperativeLevel(const void* window, CooperativeLevel level) override;
    Result createSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) override;

private:
    std::shared_ptr<Mixer> mixer_;
};

} // namespace platform::snd
