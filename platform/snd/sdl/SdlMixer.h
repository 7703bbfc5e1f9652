#pragma once
// The real backend: one SDL audio device (48 kHz float stereo, 1024-frame periods) whose callback
// mixes every attached buffer. Each buffer gets an SDL audio stream that only converts its format
// and rate to the device's; the ring and its cursor stay in the buffer.
#include "platform/snd/Mixer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::snd {

class SdlMixer final : public Mixer {
public:
    // The output SDL picks (SDL_AUDIODRIVER chooses the driver); nullptr when none opens.
    static std::shared_ptr<SdlMixer> open();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool attach(SecondaryBuffer& buffer) override;
    void detach(SecondaryBuffer& buffer) override;

private:
    struct Voice {
        SecondaryBuffer* buffer = nullptr;
        SDL_AudioStream* stream = nullptr;
        std::uint32_t generation = 0;
    };

    SdlMixer() = default;
    static void SDLCALL callback(void* self, Uint8* stream, int bytes);
    void mix(float* stereo, std::size_t frames);
    void mixVoice(Voice& voice, float* stereo, std::size_t frames);
    // Converts ring bytes until the stream holds wanted bytes or the buffer gives no more.
    void feed(const Voice& voice, int wanted);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<std::uint8_t> pcm_;
    std::vector<float> converted_;
};

} // namespace platform::snd
