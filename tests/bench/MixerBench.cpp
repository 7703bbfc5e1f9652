// The sound mixer's step on the stepped backend: eight looping buffers of the formats the game
// plays, each with the two notifications of a streaming player, mixed one frame of game time at a
// time.
#include "platform/snd/SoundDevice.h"
#include "platform/snd/test/StepMixer.h"
#include "tests/bench/AllocationCount.h"
#include "tests/platform/snd/SndTestSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace platform::snd;

constexpr int playingBuffers = 8;
// One sixtieth of a second at 44.1 kHz; the stepped mixer moves each buffer by its own frames.
constexpr std::size_t framesPerStep = 735;

// One second of a saw wave, playing in a loop, notified 64 bytes into each half as a streaming
// player is.
std::unique_ptr<SoundBuffer> playingBuffer(SoundDevice& device, const WaveFormat& format,
                                           std::atomic<int>& notifications) {
    const std::uint32_t bytes = format.avgBytesPerSec;
    std::unique_ptr<SoundBuffer> buffer = snd_test::makeBuffer(device, bytes, format);
    if (buffer == nullptr) {
        return nullptr;
    }
    std::vector<std::uint8_t> saw(bytes);
    for (std::uint32_t i = 0; i < bytes; ++i) {
        saw[i] = static_cast<std::uint8_t>(i * 7);
    }
    snd_test::fill(*buffer, saw);
    const auto notify = [&notifications] { notifications.fetch_add(1, std::memory_order_relaxed); };
    const NotifyPosition positions[] = {{64, notify}, {bytes / 2 + 64, notify}};
    buffer->setNotificationPositions(positions);
    buffer->setVolume(-600);
    buffer->play(PlayMode::looping);
    return buffer;
}

void mixStep(benchmark::State& state) {
    const std::shared_ptr<StepMixer> mixer = StepMixer::create();
    const std::unique_ptr<SoundDevice> device = mixer->createDevice();
    // Music and voices in 16-bit stereo, effects in mono of both widths, as the sample data has them.
    using snd_test::pcmFormat;
    const WaveFormat formats[] = {pcmFormat(2, 44100, 16), pcmFormat(1, 22050, 16), pcmFormat(1, 44100, 16),
                                  pcmFormat(1, 11025, 8)};
    std::atomic<int> notifications = 0;
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    for (int i = 0; i < playingBuffers; ++i) {
        buffers.push_back(playingBuffer(*device, formats[i % 4], notifications));
        if (buffers.back() == nullptr) {
            state.SkipWithError("the stepped device refused a buffer");
            return;
        }
    }
    mixer->mix(framesPerStep);
    bench::AllocationScope allocations(state);
    for (auto _ : state) {
        std::vector<float> stereo = mixer->mix(framesPerStep);
        benchmark::DoNotOptimize(stereo.data());
    }
    allocations.report();
    state.counters["buffers"] = static_cast<double>(mixer->liveBuffers());
    state.counters["notifications"] =
        benchmark::Counter(notifications.load(), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(framesPerStep));
}

BENCHMARK(mixStep)->Name("StepMixer/mix/8buffers");

} // namespace
