/*
 * Mixes on the caller's thread, one mix call at a time, with neither a device nor a converter.
 * MixerDevice objects from createDevice share ownership of this mixer, attach and detach keep the
 * buffer list, and mix pulls from the listed buffers under the same mutex.
 */
#include "platform/snd/test/StepMixer.h"

#include "platform/snd/MixerDevice.h"
#include "platform/snd/PcmMix.h"
#include "platform/snd/SecondaryBuffer.h"

#include <algorithm>

namespace platform::snd {

std::shared_ptr<StepMixer> StepMixer::create() {
    return std::shared_ptr<StepMixer>(new StepMixer());
}

std::unique_ptr<SoundDevice> StepMixer::createDevice() {
    // shared_from_this needs an owning shared_ptr, which the private constructor ensures by
    // leaving create() as the way in.
    return std::make_unique<MixerDevice>(shared_from_this());
}

std::vector<float> StepMixer::mix(std::size_t frames) {
    std::vector<float> stereo(2 * frames, 0.0f);
    std::vector<std::uint8_t> pcm;
    std::vector<float> samples;
    std::lock_guard guard(mutex_);
    for (SecondaryBuffer* buffer : buffers_) {
        const WaveFormat& format = buffer->format();
        const SecondaryBuffer::MixState state = buffer->mixState();
        if (!state.playing) {
            continue;
        }
        pcm.resize(frames * format.blockAlign);
        // In frames, fewer than asked when the buffer runs out; the rest of its share stays
        // silent. For 100 frames of 16-bit stereo, 400 bytes are asked for and 200 samples
        // converted.
        const std::size_t got = buffer->pull(pcm.data(), pcm.size()) / format.blockAlign;
        samples.resize(got * format.channels);
        pcmToFloat(pcm.data(), samples.size(), format.bitsPerSample, samples.data());
        addToStereo(samples.data(), got, format.channels, state.gains, stereo.data());
    }
    clip(stereo.data(), stereo.size());
    return stereo;
}

std::size_t StepMixer::liveBuffers() const {
    std::lock_guard guard(mutex_);
    return buffers_.size();
}

std::size_t StepMixer::createdBuffers() const {
    std::lock_guard guard(mutex_);
    return created_;
}

bool StepMixer::attach(SecondaryBuffer& buffer) {
    std::lock_guard guard(mutex_);
    buffers_.push_back(&buffer);
    ++created_;
    return true;
}

void StepMixer::detach(SecondaryBuffer& buffer) {
    std::lock_guard guard(mutex_);
    std::erase(buffers_, &buffer);
}

} // namespace platform::snd
