/*
 * Plays the attached buffers through one SDL audio device. SDL's audio thread enters at callback;
 * mix walks the output in chunks and has mixVoice add each voice. For a playing buffer, feed first
 * pulls ring bytes into the voice's converter, and the converted floats are then added with the
 * buffer's gains. mutex_ guards the voice list against attach and detach, and pcm_ and converted_
 * are scratch memory that the voices use in turn while it is held.
 */
#include "platform/snd/sdl/SdlMixer.h"

#include "platform/snd/PcmMix.h"
#include "platform/snd/SecondaryBuffer.h"

#include <algorithm>

namespace platform::snd {
namespace {

constexpr int deviceRate = 48000;
constexpr Uint16 periodFrames = 1024;
constexpr std::size_t chunkFrames = periodFrames;
constexpr std::size_t pcmChunkBytes = 4096;
constexpr int floatBytes = sizeof(float);

} // namespace

std::shared_ptr<SdlMixer> SdlMixer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    // From here on the destructor balances SDL_InitSubSystem, also on the failed open below, where
    // device_ is still 0.
    std::shared_ptr<SdlMixer> mixer(new SdlMixer());
    SDL_AudioSpec want{};
    want.freq = deviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = periodFrames;
    want.callback = &SdlMixer::callback;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer->device_ == 0) {
        return nullptr;
    }
    mixer->rate_ = have.freq;
    mixer->pcm_.resize(pcmChunkBytes);
    mixer->converted_.resize(2 * chunkFrames);
    // SDL opens devices paused, so the callback first runs after this call, when the rate and the
    // scratch buffers are set.
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
}

SdlMixer::~SdlMixer() {
    // Closing comes first because it ends the callback, which would otherwise go on using the
    // streams freed below.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    for (const Voice& voice : voices_) {
        SDL_FreeAudioStream(voice.stream);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::attach(SecondaryBuffer& buffer) {
    const WaveFormat& format = buffer.format();
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB, format.channels,
                           static_cast<int>(format.samplesPerSec), AUDIO_F32SYS, format.channels, rate_);
    if (stream == nullptr) {
        return false;
    }
    std::lock_guard guard(mutex_);
    voices_.push_back({&buffer, stream, buffer.mixState().generation});
    return true;
}

// Waits for a running mix to finish, so once this returns the mixer no longer uses the buffer and
// it may be destroyed.
void SdlMixer::detach(SecondaryBuffer& buffer) {
    std::lock_guard guard(mutex_);
    const auto found = std::find_if(voices_.begin(), voices_.end(),
                                    [&](const Voice& voice) { return voice.buffer == &buffer; });
    if (found != voices_.end()) {
        SDL_FreeAudioStream(found->stream);
        voices_.erase(found);
    }
}

void SDLCALL SdlMixer::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlMixer*>(self)->mix(reinterpret_cast<float*>(stream), bytes / (2 * floatBytes));
}

void SdlMixer::mix(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    std::lock_guard guard(mutex_);
    // converted_ has room for one stereo chunk, so a longer request is split: 2500 frames become
    // 1024, 1024 and 452.
    for (std::size_t done = 0; done < frames; done += chunkFrames) {
        const std::size_t chunk = std::min(chunkFrames, frames - done);
        for (Voice& voice : voices_) {
            mixVoice(voice, stereo + 2 * done, chunk);
        }
    }
    clip(stereo, 2 * frames);
}

void SdlMixer::mixVoice(Voice& voice, float* stereo, std::size_t frames) {
    const SecondaryBuffer::MixState state = voice.buffer->mixState();
    // A changed generation makes the audio still queued in the converter out of date, so it is
    // dropped before new bytes go in.
    if (state.generation != voice.generation) {
        SDL_AudioStreamClear(voice.stream);
        voice.generation = state.generation;
    }
    const int channels = voice.buffer->format().channels;
    const int wanted = static_cast<int>(frames) * channels * floatBytes;
    if (state.playing) {
        feed(voice, wanted);
    }
    // Also runs for a buffer that is not playing, so its queued tail still comes out; frames that
    // are missing add nothing.
    const int got = SDL_AudioStreamGet(voice.stream, converted_.data(), wanted);
    if (got > 0) {
        addToStereo(converted_.data(), got / (channels * floatBytes), channels, state.gains, stereo);
    }
}

void SdlMixer::feed(const Voice& voice, int wanted) {
    const WaveFormat& format = voice.buffer->format();
    const int outFrameBytes = format.channels * floatBytes;
    const std::size_t maxBytes = pcm_.size() - pcm_.size() % format.blockAlign;
    for (int available = SDL_AudioStreamAvailable(voice.stream); available < wanted;
         available = SDL_AudioStreamAvailable(voice.stream)) {
        // Both divisions round down, hence the + 1 each time. For 16-bit mono at 22050 Hz, an
        // empty stream and 4096 bytes wanted at 48000 Hz, this asks for 1025 output frames, thus
        // 471 input frames or 942 bytes. The loop checks again because the converter may hold
        // samples back.
        const std::size_t outFrames = (wanted - available) / outFrameBytes + 1;
        const std::size_t inFrames = outFrames * format.samplesPerSec / rate_ + 1;
        const std::size_t bytes = std::min(inFrames * format.blockAlign, maxBytes);
        const std::size_t got = voice.buffer->pull(pcm_.data(), bytes);
        if (got > 0 && SDL_AudioStreamPut(voice.stream, pcm_.data(), static_cast<int>(got)) != 0) {
            return;
        }
        if (got < bytes) {
            // Stopped or at the end of a one-shot play: let the converter give out its tail.
            SDL_AudioStreamFlush(voice.stream);
            return;
        }
    }
}

} // namespace platform::snd
