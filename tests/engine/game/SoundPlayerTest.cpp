// Sound players on the stepped backend: the cursor moves only when the test mixes, and a settled
// player (two state queries) has done everything the last mix asked of it.
#include "SoundTestSupport.h"

#include "engine/core/MakeShared.h"
#include "engine/game/SoundPlayer.h"
#include "engine/game/WaveDecoder.h"
#include "tests/support/HeapCount.h"
#include "tools/writers/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

namespace {

using namespace sound_test;
using vx::game::SoundPlayer;

// 16-bit mono at 8 kHz: a buffer of 16000 bytes, halves of 8000, notifications at bytes 64 and 8064.
constexpr std::uint32_t rate = 8000;
constexpr std::size_t bufferFrames = rate;
constexpr std::size_t stepFrames = 50;

TEST(SoundPlayerConversionTest, VolumeInHundredthsOfADecibel) {
    const struct {
        float volume;
        std::int32_t expected;
    } cases[] = {{0.0f, -10000},
                 {-1.0f, -10000},
                 {1.0f, 0},
                 {2.0f, 0},
                 {0.5f, -1505},
                 {0.01f, -10000},
                 {0.7f, -774},
                 {0.1f, -5000},
                 {0.001f, -10000},
                 {1e-30f, -10000},
                 {std::numeric_limits<float>::quiet_NaN(), -10000}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoundPlayer::toVolume(c.volume), c.expected) << c.volume;
    }
}

TEST(SoundPlayerConversionTest, PanFromLeftToRight) {
    const struct {
        float pan;
        std::int32_t expected;
    } cases[] = {{0.0f, 0},          {0.5f, 5000},
                 {-0.5f, -5000},     {-1.0f, -10000},
                 {-3.0f, -10000},    {1.0f, 10000},
                 {3.0f, 10000},      {0.12345f, 1234},
                 {-0.12345f, -1234}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoundPlayer::toPan(c.pan), c.expected) << c.pan;
    }
}

class SoundPlayerTest : public ::testing::Test {
protected:
    // Mixes one step, settles the player and keeps what was heard.
    SoundPlayer::State step(SoundPlayer& player) {
        const std::vector<int> mixed = left16(rig.mixer->mix(stepFrames));
        heard.insert(heard.end(), mixed.begin(), mixed.end());
        mixedFrames += stepFrames;
        return settle(player);
    }

    // Frames mixed when the player first answers stopped, or nothing within maxFrames.
    std::optional<std::size_t> framesUntilStopped(SoundPlayer& player, std::size_t maxFrames) {
        while (mixedFrames < maxFrames) {
            if (step(player) != SoundPlayer::playing) {
                return mixedFrames;
            }
        }
        return std::nullopt;
    }

    SoundSources sources;
    SteppedDevice rig;
    std::vector<int> heard;
    std::size_t mixedFrames = 0;
};

// Frames of a source → frames mixed (in steps of 50) when the player answers stopped. A query
// stops the source as soon as the cursor has passed its end; the refill after every wake-up stops
// it once the cursor has left the half that holds the end, which settles the sources a query cannot
// (the cursor never lands strictly between the end and the cursor at which the end was written).
TEST_F(SoundPlayerTest, SourcesStopWhereTheirLastSampleHasPlayed) {
    const struct Case {
        const char* name;
        std::size_t frames;
        std::size_t stoppedAt;
    } cases[] = {
        {"shorter than half a buffer: query once the cursor passes the end", 1500, 1550},
        {"exactly half a buffer: refill as the cursor enters the second half", 4000, 4000},
        {"exactly one buffer: refill after the wrap", 8000, 8000},
        {"ends in the first half, written on the second lap: query", 10500, 10550},
        {"ends in the second half, written on the second lap: query", 13500, 13550},
        {"ends exactly in the middle, written on the second lap: refill once that half has played", 12000,
         12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        mixedFrames = 0;
        const Samples samples = ramp(c.frames);
        SoundPlayer player(rig.device, sources.wave(monoWav(samples, rate)), 1.0f, 0.0f);
        EXPECT_EQ(player.getState(), SoundPlayer::stopped);
        player.play();
        EXPECT_EQ(settle(player), SoundPlayer::playing);
        EXPECT_EQ(framesUntilStopped(player, 3 * bufferFrames), c.stoppedAt);
        // The whole source was heard once, then silence; nothing plays after the stop.
        ASSERT_GE(heard.size(), samples.size());
        EXPECT_EQ(std::vector<int>(heard.begin(), heard.begin() + samples.size()), asInts(samples));
        EXPECT_EQ(std::count(heard.begin() + samples.size(), heard.end(), 0),
                  heard.end() - heard.begin() - samples.size());
        const std::vector<float> after = rig.mixer->mix(stepFrames);
        EXPECT_EQ(std::count(after.begin(), after.end(), 0.0f), 2 * stepFrames);
    }
}

// 8-bit mono at 11025 Hz makes a buffer of 11025 bytes: the first half's refill is 5512 bytes, the
// second's 5513, so no byte of the buffer keeps a sample of the lap before.
TEST_F(SoundPlayerTest, AnOddSizedBufferPlaysTheSourceAsTheDecoderGivesIt) {
    constexpr std::uint32_t oddRate = 11025;
    Bytes pcm;
    for (std::size_t i = 0; i < 6 * oddRate; ++i) {
        pcm.push_back(static_cast<std::uint8_t>(1 + (i * 7) % 255));
    }
    const Bytes file = writers::WavWriter::plain({1, 1, oddRate, 8}, pcm);
    const vx::game::SoundDecoderPtr reference = sources.wave(file);
    const Bytes decoded = drain(*reference, 4096);
    ASSERT_EQ(decoded, pcm);

    SoundPlayer player(rig.device, sources.wave(file), 1.0f, 0.0f);
    player.play();
    ASSERT_EQ(settle(player), SoundPlayer::playing);
    while (mixedFrames < 5 * oddRate) {
        ASSERT_EQ(step(player), SoundPlayer::playing) << "at frame " << mixedFrames;
    }
    std::vector<int> expected;
    for (std::size_t i = 0; i < 5 * oddRate; ++i) {
        expected.push_back((decoded[i] - 128) * 256);
    }
    heard.resize(expected.size());
    const auto wrong = std::mismatch(heard.begin(), heard.end(), expected.begin()).first;
    EXPECT_EQ(wrong, heard.end()) << "first wrong frame " << wrong - heard.begin();
}

TEST_F(SoundPlayerTest, LoopingOggPlaysOnFromItsLoopPoint) {
    const Bytes file = oggFile(sine(5600, 40.0, 12000.0), 1, rate);
    SoundPlayer player(rig.device, sources.ogg(file, 250), 1.0f, 0.0f);
    player.play();
    settle(player);
    EXPECT_FALSE(framesUntilStopped(player, 4 * bufferFrames).has_value());
    const Bytes expected = readBytes(*sources.ogg(file, 250), 2 * heard.size(), 4096);
    Samples samples(expected.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(expected[2 * i] | expected[2 * i + 1] << 8);
    }
    EXPECT_EQ(heard, asInts(samples));
}

TEST_F(SoundPlayerTest, StopRewindsAndPlayStartsAgainFromTheFirstSample) {
    const Samples samples = ramp(6000);
    SoundPlayer player(rig.device, sources.wave(monoWav(samples, rate)), 1.0f, 0.0f);
    player.play();
    for (int i = 0; i < 10; ++i) {
        step(player);
    }
    player.stop();
    EXPECT_EQ(player.getState(), SoundPlayer::stopped);
    heard.clear();
    step(player);
    EXPECT_EQ(heard, std::vector<int>(stepFrames, 0));
    player.play();
    EXPECT_EQ(player.getState(), SoundPlayer::playing);
    heard.clear();
    step(player);
    EXPECT_EQ(heard, asInts(Samples(samples.begin(), samples.begin() + stepFrames)));
}

TEST_F(SoundPlayerTest, VolumeAndPanReachTheBufferGains) {
    const Samples loud(4000, 20000);
    SoundPlayer player(rig.device, sources.wave(monoWav(loud, rate)), 0.5f, 0.0f);
    player.play();
    settle(player);
    std::vector<float> mixed = rig.mixer->mix(10);
    EXPECT_NEAR(mixed[0], 20000 / 32768.0 * 0.17681, 1e-4);
    EXPECT_NEAR(mixed[1], 20000 / 32768.0 * 0.17681, 1e-4);
    player.setVolume(1.0f);
    player.setPan(0.5f);
    settle(player);
    mixed = rig.mixer->mix(10);
    EXPECT_NEAR(mixed[0], 20000 / 32768.0 * 0.0031623, 1e-5);
    EXPECT_NEAR(mixed[1], 20000 / 32768.0, 1e-5);
}

TEST_F(SoundPlayerTest, ASourceOfTheSameFormatKeepsTheBuffer) {
    SoundPlayer player(rig.device);
    EXPECT_EQ(player.getState(), SoundPlayer::noSource);
    player.setDecoder(sources.wave(monoWav(ramp(100), rate)));
    player.setDecoder(sources.wave(monoWav(ramp(300), rate)));
    player.setDecoder(sources.ogg(oggFile(ramp(500), 1, rate), -1));
    EXPECT_EQ(player.getState(), SoundPlayer::stopped);
    EXPECT_EQ(rig.mixer->createdBuffers(), 1u);
    player.setDecoder(sources.wave(monoWav(ramp(100), 11025)));
    EXPECT_EQ(player.getState(), SoundPlayer::stopped);
    EXPECT_EQ(rig.mixer->createdBuffers(), 2u);
    EXPECT_EQ(rig.mixer->liveBuffers(), 1u);
}

TEST_F(SoundPlayerTest, WithoutAPlayableSourceNothingPlays) {
    SoundPlayer player(rig.device);
    player.play();
    EXPECT_EQ(player.getState(), SoundPlayer::noSource);
    EXPECT_EQ(rig.mixer->createdBuffers(), 0u);

    player.setDecoder(sources.wave(monoWav(ramp(100), rate)));
    EXPECT_EQ(player.getState(), SoundPlayer::stopped);
    EXPECT_EQ(rig.mixer->liveBuffers(), 1u);
    auto closed = sources.stream(monoWav(ramp(100), rate));
    closed->close();
    player.setDecoder(vx::makeShared<vx::game::WaveDecoder, 1>(closed));
    player.play();
    EXPECT_EQ(player.getState(), SoundPlayer::noSource);
    EXPECT_EQ(rig.mixer->liveBuffers(), 0u);

    // A format the device refuses: the extensible tag, and a source without a "fmt " chunk.
    const Bytes pcm = pcmBytes(ramp(100));
    for (const Bytes& file : {writers::WavWriter({0xFFFE, 1, rate, 16}).fmt(40).data(pcm).image(),
                              writers::WavWriter({1, 1, rate, 16}).data(pcm).image()}) {
        player.setDecoder(sources.wave(file));
        player.play();
        EXPECT_EQ(player.getState(), SoundPlayer::noSource);
    }
    EXPECT_EQ(rig.mixer->liveBuffers(), 0u);
}

TEST_F(SoundPlayerTest, CommandsPostedAfterQuitNeverRun) {
    {
        SoundPlayer player(rig.device);
        player.quit();
        player.setDecoder(sources.wave(monoWav(ramp(100), rate)));
        player.play();
    }
    EXPECT_EQ(rig.mixer->createdBuffers(), 0u);
}

// The sound manager asks every player for its state each frame: once the queue has grown to what a
// frame posts, posting and running commands allocates nothing on the asking thread.
TEST_F(SoundPlayerTest, FrameAfterFrameTheCommandQueueAllocatesNothing) {
    SoundPlayer player(rig.device, sources.wave(monoWav(ramp(3 * bufferFrames), rate)), 1.0f, 0.0f);
    player.play();
    const auto frame = [&player] {
        player.setVolume(0.5f);
        return player.getState();
    };
    for (int warmUp = 0; warmUp < 20; ++warmUp) {
        frame();
    }
    const vx::test::ThreadAllocations allocations;
    if (!allocations.made()) {
        GTEST_SKIP() << "allocations are counted only under the address sanitizer";
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(frame(), SoundPlayer::playing);
    }
    EXPECT_EQ(allocations.made(), 0u);
}

// Plays an inner source and signals its second read, the first refill; that read goes on only once
// the test lets it, so commands can be queued while the player's thread is busy.
class WatchedSource final : public vx::game::SoundDecoder {
public:
    explicit WatchedSource(vx::game::SoundDecoderPtr inner) : inner_(std::move(inner)) {}

    bool isOpen() const override { return inner_->isOpen(); }
    std::uint32_t read(void* buffer, std::uint32_t bytes) override {
        if (reads_++ == 1) {
            refilling.set_value();
            resume.get_future().wait();
        }
        return inner_->read(buffer, bytes);
    }
    void readFormat(vx::game::WaveFormat& format) override { inner_->readFormat(format); }
    void rewind() override { inner_->rewind(); }
    bool isEnd() const override { return inner_->isEnd(); }

    // Waits for the first refill; the cap only turns a player that never refills into a failure.
    bool refilled() {
        return refilling.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }

    std::promise<void> refilling;
    std::promise<void> resume;

private:
    vx::game::SoundDecoderPtr inner_;
    int reads_ = 0;
};

// Without state queries only the buffer's notifications wake the player: the one 64 bytes into the
// second half starts the refill of the first half, which is heard after the wrap.
TEST_F(SoundPlayerTest, TheNotificationInTheSecondHalfWakesTheRefill) {
    const Samples samples = ramp(3 * bufferFrames);
    const auto watched = vx::makeShared<WatchedSource, 1>(sources.wave(monoWav(samples, rate)));
    watched->resume.set_value();
    SoundPlayer player(rig.device, watched, 1.0f, 0.0f);
    player.play();
    settle(player);
    // One frame before the middle: the wake-ups so far found nothing to refill.
    rig.mixer->mix(bufferFrames / 2 - 1);
    settle(player);
    rig.mixer->mix(33);
    ASSERT_TRUE(watched->refilled());
    settle(player);
    rig.mixer->mix(bufferFrames / 2 - 32);
    const auto next = samples.begin() + static_cast<std::ptrdiff_t>(bufferFrames);
    EXPECT_EQ(left16(rig.mixer->mix(stepFrames)), asInts(Samples(next, next + stepFrames)));
}

TEST_F(SoundPlayerTest, CommandsQueuedBehindQuitInTheSameBatchNeverRun) {
    const auto watched =
        vx::makeShared<WatchedSource, 1>(sources.wave(monoWav(ramp(3 * bufferFrames), rate)));
    bool refilled = false;
    {
        SoundPlayer player(rig.device, watched, 1.0f, 0.0f);
        player.play();
        settle(player);
        // Into the second half: the refill that follows waits inside the source.
        rig.mixer->mix(bufferFrames / 2 + 50);
        refilled = watched->refilled();
        player.quit();
        player.setDecoder(sources.wave(monoWav(ramp(100), 11025)));
        player.play();
        watched->resume.set_value();
    }
    ASSERT_TRUE(refilled);
    EXPECT_EQ(rig.mixer->createdBuffers(), 1u);
}

// Damaged files either stay silent or finish within a few buffers.
TEST_F(SoundPlayerTest, CorruptSourcesFinishOrStaySilent) {
    const Bytes wav = monoWav(ramp(3000), rate);
    Bytes ogg = oggFile(sine(5600, 40.0, 12000.0), 1, rate);
    for (std::size_t i = ogg.size() / 3; i < ogg.size(); i += 97) {
        ogg[i] ^= 0xA5;
    }
    const vx::game::SoundDecoderPtr decoders[] = {
        sources.wave(writers::WavWriter({1, 1, rate, 16})
                         .fmt()
                         .data(pcmBytes(ramp(3000)))
                         .statedSize(0xFFFFFFFF)
                         .image()),
        sources.wave(Bytes(wav.begin(), wav.begin() + 3000)),
        sources.wave(writers::WavWriter({1, 1, rate, 16}).fmt().image()),
        sources.ogg(ogg, -1),
        sources.ogg(ogg, 100),
        sources.ogg(oggFile(ramp(800), 1, rate), 5000),
    };
    for (const auto& decoder : decoders) {
        mixedFrames = 0;
        SoundPlayer player(rig.device, decoder, 1.0f, 0.0f);
        player.play();
        if (settle(player) == SoundPlayer::playing) {
            EXPECT_TRUE(framesUntilStopped(player, 4 * bufferFrames).has_value());
        }
    }
}

// Run under ThreadSanitizer: players post from this thread while another mixes and signals.
TEST_F(SoundPlayerTest, PlayersTakeCommandsWhileTheMixerSignals) {
    std::atomic<bool> done{false};
    std::thread mixing([&] {
        while (!done.load()) {
            rig.mixer->mix(97);
        }
    });
    const Bytes wav = monoWav(ramp(900), rate);
    const Bytes ogg = oggFile(ramp(700), 1, 11025);
    {
        std::vector<std::unique_ptr<SoundPlayer>> players;
        for (int i = 0; i < 4; ++i) {
            players.push_back(std::make_unique<SoundPlayer>(rig.device, 0.8f, 0.0f));
        }
        for (int round = 0; round < 40; ++round) {
            for (auto& player : players) {
                player->setDecoder(round % 2 == 0 ? sources.wave(wav) : sources.ogg(ogg, 0));
                player->setVolume(0.1f * static_cast<float>(round % 10));
                player->play();
                player->setPan(-0.5f);
                EXPECT_NE(player->getState(), SoundPlayer::noSource);
            }
            players[static_cast<std::size_t>(round) % players.size()]->stop();
        }
    }
    done.store(true);
    mixing.join();
}

} // namespace
