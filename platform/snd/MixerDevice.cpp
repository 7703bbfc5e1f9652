/*
 * Creates buffers that share ownership of the mixer and hands them out only once attached.
 */
#include "platform/snd/MixerDevice.h"

#include "platform/snd/SecondaryBuffer.h"

namespace platform::snd {

MixerDevice::MixerDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

Result MixerDevice::setCooperativeLevel(const void*, CooperativeLevel) {
    return Result::ok;
}

Result MixerDevice::createSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) {
    // On every failure the caller's pointer is left empty.
    buffer.reset();
    if (const Result checked = SecondaryBuffer::check(desc); checked != Result::ok) {
        return checked;
    }
    auto made = std::make_unique<SecondaryBuffer>(desc, mixer_);
    if (!mixer_->attach(*made)) {
        // made is destroyed here and its destructor calls detach, which ignores unknown buffers.
        return Result::unavailable;
    }
    buffer = std::move(made);
    return Result::ok;
}

} // namespace platform::snd
