// The SDL backend on SDL's dummy driver (the callback consumes the buffer) and on its disk driver
// (the mixed output, written to a file, holds the tone at the gain the volume gives).
#include "SndTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace snd_test;
using platform::snd::createSoundDevice;
using platform::snd::NotifyPosition;
using platform::snd::PlayMode;
using platform::snd::SoundBuffer;
using platform::snd::SoundDevice;

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ScopedTempDir {
public:
    ScopedTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "snd-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~ScopedTempDir() {
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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

std::vector<std::int16_t> sine(std::uint32_t frames, double amplitude) {
    std::vector<std::int16_t> samples;
    for (std::uint32_t i = 0; i < frames; ++i) {
        samples.push_back(
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * i / samplesPerPeriod))));
    }
    return samples;
}

std::unique_ptr<SoundDevice> openSdlDevice() {
    platform::snd::setSoundDeviceFactory({});
    std::unique_ptr<SoundDevice> device = createSoundDevice();
    EXPECT_NE(device, nullptr);
    return device;
}

// A looping tone whose notifications, 64 bytes into each half, all count into counter.
std::unique_ptr<SoundBuffer> playTone(SoundDevice& device, std::uint32_t frames, NotifyCounter& counter) {
    auto buffer = makeBuffer(device, frames * 2, pcmFormat(1, rate, 16));
    fill16(*buffer, sine(frames, 16384));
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
    ScopedTempDir dir;
    ASSERT_FALSE(dir.path().empty());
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
    // 48 kHz float stereo; the tone lies between the silence before the play and after the stop.
    std::ifstream in(file, std::ios::binary);
    std::vector<float> out((std::filesystem::file_size(file)) / sizeof(float));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(float)));
    const auto loud = [](float x) { return std::fabs(x) > 1e-3f; };
    const auto first = std::find_if(out.begin(), out.end(), loud) - out.begin();
    const auto last = out.rend() - std::find_if(out.rbegin(), out.rend(), loud);
    const std::ptrdiff_t margin = 2 * 4800; // 0.1 s on each side
    ASSERT_GT(last - first, 4 * margin);
    double sum[2] = {0, 0};
    const std::ptrdiff_t from = (first + margin) & ~std::ptrdiff_t{1};
    const std::ptrdiff_t to = (last - margin) & ~std::ptrdiff_t{1};
    for (std::ptrdiff_t i = from; i < to; ++i) {
        sum[i % 2] += double{out[i]} * out[i];
    }
    const double expected = 0.5 * 0.17681 / std::sqrt(2.0);
    for (double channel : sum) {
        EXPECT_NEAR(std::sqrt(channel / ((to - from) / 2)), expected, expected * 0.01);
    }
}

} // namespace
