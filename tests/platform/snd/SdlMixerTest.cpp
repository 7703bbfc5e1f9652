// The SDL backend on SDL's dummy driver (the callback consumes the buffer) and on its disk driver
// (the mixed output, written to a file, holds the tone at the gain the volume gives).
#include "SndTestSupport.h"

#include "tests/support/DiskAudio.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SoundSamples.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace snd_test;
using platform::snd::createSoundDevice;
using platform::snd::NotifyPosition;
using platform::snd::PlayMode;
using platform::snd::SoundBuffer;
using platform::snd::SoundDevice;
using vx::test::ScopedEnv;

// Counts notifications from the audio thread; waits are capped only so a broken mixer fails
// instead of hanging.
class NotifyCounter {
public:
    std::function<void()> hook() {
        return [this] {
            std::lock_guard guard(mutex_);
            ++count_;
            changed_.notify_all();
        };
    }
    bool waitFor(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

constexpr std::uint32_t rate = 22050;
constexpr int samplesPerPeriod = 50; // 441 Hz

std::unique_ptr<SoundDevice> openSdlDevice() {
    platform::snd::setSoundDeviceFactory({});
    std::unique_ptr<SoundDevice> device = createSoundDevice();
    EXPECT_NE(device, nullptr);
    return device;
}

// A looping tone whose notifications, 64 bytes into each half, all count into counter.
std::unique_ptr<SoundBuffer> playTone(SoundDevice& device, std::uint32_t frames, NotifyCounter& counter) {
    auto buffer = makeBuffer(device, frames * 2, pcmFormat(1, rate, 16));
    fill16(*buffer, vx::test::sine(frames, samplesPerPeriod, 16384));
    const NotifyPosition positions[] = {{64, counter.hook()}, {frames + 64, counter.hook()}};
    EXPECT_EQ(buffer->setNotificationPositions(positions), Result::ok);
    EXPECT_EQ(buffer->play(PlayMode::looping), Result::ok);
    return buffer;
}

TEST(SdlMixerTest, DummyDriverConsumesAPlayingBuffer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto device = openSdlDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->setCooperativeLevel(nullptr, platform::snd::CooperativeLevel::priority), Result::ok);
    NotifyCounter counter;
    auto buffer = playTone(*device, 2200, counter);
    // Two laps of the ring: each half's position reached twice.
    EXPECT_TRUE(counter.waitFor(4));
    EXPECT_LT(cursorOf(*buffer), 4400u);
    // Released while the callback is mixing it.
    buffer.reset();
    auto another = makeBuffer(*device, 400, pcmFormat(2, 44100, 8));
    EXPECT_NE(another, nullptr);
}

TEST(SdlMixerTest, DiskDriverWritesTheToneAtTheVolumesGain) {
    const vx::test::TempDir dir;
    const std::string file = dir.path() + "/out.raw";
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file);
        auto device = openSdlDevice();
        ASSERT_NE(device, nullptr);
        NotifyCounter counter;
        auto buffer = playTone(*device, 4400, counter);
        ASSERT_EQ(buffer->setVolume(-1505), Result::ok);
        ASSERT_TRUE(counter.waitFor(6));
        ASSERT_EQ(buffer->stop(), Result::ok);
    }
    // The tone lies between the silence before the play and after the stop; 0.1 s at each end is
    // left out.
    constexpr std::size_t marginFrames = 4800;
    const vx::test::StereoLevels levels = vx::test::toneLevels(vx::test::readDiskAudio(file), marginFrames);
    ASSERT_GT(levels.loudFrames, 4 * marginFrames);
    const double expected = 0.5 * 0.17681 / std::sqrt(2.0);
    EXPECT_NEAR(levels.left, expected, expected * 0.01);
    EXPECT_NEAR(levels.right, expected, expected * 0.01);
}

} // namespace
