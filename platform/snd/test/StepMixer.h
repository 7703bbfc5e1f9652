#pragma once
// Stepped backend for tests: nothing plays until the test calls mix(frames), which moves every
// playing buffer on by exactly that many of its own frames (no resampling) and returns the sum.
#include "platform/snd/Mixer.h"
#include "platform/snd/SoundDevice.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::snd {

class StepMixer final : public Mixer, public std::enable_shared_from_this<StepMixer> {
public:
    static std::shared_ptr<StepMixer> create();

    // A device whose buffers this mixer plays.
    std::unique_ptr<SoundDevice> createDevice();

    // Interleaved stereo, clipped to [-1, 1]: 2 × frames floats.
    std::vector<float> mix(std::size_t frames);

    // Buffers alive now, and buffers made since the mixer was created.
    std::size_t liveBuffers() const;
    std::size_t createdBuffers() const;

    bool attach(SecondaryBuffer& buffer) override;
    void detach(SecondaryBuffer& buffer) override;

private:
    StepMixer() = default;

    mutable std::mutex mutex_;
    std::vector<SecondaryBuffer*> buffers_;
    std::size_t created_ = 0;
};

} // namespace platform::snd
