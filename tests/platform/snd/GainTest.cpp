// Volume and pan in hundredths of a decibel, and how the mixer applies them to the samples.
#include "SndTestSupport.h"

#include "platform/snd/Gain.h"
#include "platform/snd/test/StepMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace snd_test;
using platform::snd::gainFromHundredthsDb;
using platform::snd::PlayMode;
using platform::snd::SoundBuffer;
using platform::snd::StepMixer;
using platform::snd::stereoGains;

// The gain is 10^(volume / 2000): -2000 gives 0.1 and -6000 gives 0.001. At -10000 the formula
// would give 0.00001, but that value and anything lower count as exact silence.
TEST(GainTest, HundredthsOfADecibelToLinearGain) {
    const struct {
        std::int32_t volume;
        float gain;
        float tolerance;
    } cases[] = {
        {0, 1.0f, 0.0f},      {-1, 0.99885f, 1e-5f},  {-602, 0.50003f, 1e-5f},    {-1505, 0.1768f, 1e-4f},
        {-2000, 0.1f, 1e-6f}, {-6000, 0.001f, 1e-7f}, {-9999, 1.0012e-5f, 1e-8f}, {-10000, 0.0f, 0.0f},
        {-20000, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(gainFromHundredthsDb(c.volume), c.gain, c.tolerance) << c.volume;
    }
    // One step above the floor is still audible in principle, so the cut to zero must not begin
    // early.
    EXPECT_GT(gainFromHundredthsDb(-9999), 0.0f);
}

// Pan is an attenuation in the same unit, taken off the side it points away from: 5000 lowers the
// left by 10^-2.5 = 0.0031623 and leaves the right alone. It adds to the volume, so -1505 with pan
// 5000 puts the left at -6505, about 0.00056.
TEST(GainTest, PanLowersTheOtherSide) {
    const struct {
        std::int32_t volume, pan;
        float left, right;
    } cases[] = {
        {0, 0, 1.0f, 1.0f},
        {0, 5000, 0.0031623f, 1.0f},
        {0, -5000, 1.0f, 0.0031623f},
        {0, 10000, 0.0f, 1.0f},
        {0, -10000, 1.0f, 0.0f},
        {0, 2000, 0.1f, 1.0f},
        {-1505, 5000, 0.00056f, 0.1768f},
        {-10000, 0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const platform::snd::StereoGains g = stereoGains(c.volume, c.pan);
        EXPECT_NEAR(g.left, c.left, 1e-5f) << c.volume << " " << c.pan;
        EXPECT_NEAR(g.right, c.right, 1e-4f) << c.volume << " " << c.pan;
    }
}

class MixGainTest : public ::testing::Test {
protected:
    // Returns a looping buffer that is already playing. Its 64 frames are identical, so the mixed
    // values don't depend on where the cursor stands or how often it wraps.
    std::unique_ptr<SoundBuffer> constant(std::uint16_t channels, std::vector<std::int16_t> frame) {
        auto buffer = makeBuffer(*device, 64 * channels * 2, pcmFormat(channels, 22050, 16));
        std::vector<std::int16_t> samples;
        for (int i = 0; i < 64; ++i) {
            samples.insert(samples.end(), frame.begin(), frame.end());
        }
        fill16(*buffer, samples);
        EXPECT_EQ(buffer->play(PlayMode::looping), Result::ok);
        return buffer;
    }

    // Declared before device because device is created from it, and members are initialised in
    // this order.
    std::shared_ptr<StepMixer> mixer = StepMixer::create();
    std::unique_ptr<platform::snd::SoundDevice> device = mixer->createDevice();
};

// Full scale is 32768, so 16384 mixes to 0.5 and -8192 to -0.25, and a mono sample goes to both
// sides. In the last case volume -2000 turns -0.25 into -0.025 on the right while pan 10000
// silences the left.
TEST_F(MixGainTest, VolumeAndPanScaleEachSide) {
    const struct {
        std::uint16_t channels;
        std::vector<std::int16_t> frame;
        std::int32_t volume, pan;
        float left, right;
    } cases[] = {
        {1, {16384}, 0, 0, 0.5f, 0.5f},
        {1, {16384}, -1505, 0, 0.5f * 0.1768f, 0.5f * 0.1768f},
        {1, {16384}, 0, 5000, 0.5f * 0.0031623f, 0.5f},
        {1, {16384}, 0, -5000, 0.5f, 0.5f * 0.0031623f},
        {1, {16384}, -10000, 0, 0.0f, 0.0f},
        {2, {16384, -8192}, 0, 0, 0.5f, -0.25f},
        {2, {16384, -8192}, -2000, 10000, 0.0f, -0.025f},
    };
    for (const auto& c : cases) {
        // The buffer dies at the end of each pass and leaves the mix, so every case is heard
        // alone.
        auto buffer = constant(c.channels, c.frame);
        ASSERT_EQ(buffer->setVolume(c.volume), Result::ok);
        ASSERT_EQ(buffer->setPan(c.pan), Result::ok);
        const std::vector<float> out = mixer->mix(4);
        // The output is interleaved, left then right, so 4 frames are 8 floats.
        for (std::size_t i = 0; i < out.size(); i += 2) {
            EXPECT_NEAR(out[i], c.left, 1e-5f) << c.volume << " " << c.pan;
            EXPECT_NEAR(out[i + 1], c.right, 1e-5f) << c.volume << " " << c.pan;
        }
    }
}

TEST_F(MixGainTest, VolumeAndPanOutsideTheirRangeAreRefused) {
    auto buffer = constant(1, {16384});
    EXPECT_EQ(buffer->setVolume(1), Result::invalidParam);
    EXPECT_EQ(buffer->setVolume(-10001), Result::invalidParam);
    EXPECT_EQ(buffer->setPan(10001), Result::invalidParam);
    EXPECT_EQ(buffer->setPan(-10001), Result::invalidParam);
    // The refused values must not have touched the settings, so the sample still plays at full
    // gain in the middle.
    EXPECT_EQ(mixer->mix(1), std::vector<float>({0.5f, 0.5f}));
    EXPECT_EQ(buffer->setVolume(-10000), Result::ok);
    EXPECT_EQ(buffer->setPan(-10000), Result::ok);
    EXPECT_EQ(buffer->setPan(10000), Result::ok);
    EXPECT_EQ(mixer->mix(1), std::vector<float>({0.0f, 0.0f}));
}

// An 8-bit sample is (byte - 128) / 128: 0xC0 gives 0.5, 0x00 gives -1 and 0xFF gives 127/128.
// These are exact in a float, so equality is a fair test.
TEST_F(MixGainTest, EightBitSamplesAreUnsigned) {
    auto buffer = makeBuffer(*device, 4, pcmFormat(1, 8000, 8));
    fill(*buffer, {0x80, 0xC0, 0x00, 0xFF});
    ASSERT_EQ(buffer->play(PlayMode::once), Result::ok);
    EXPECT_EQ(mixer->mix(4),
              std::vector<float>({0.0f, 0.0f, 0.5f, 0.5f, -1.0f, -1.0f, 127 / 128.0f, 127 / 128.0f}));
}

// Clipping comes after the whole sum: 0.75 + 0.75 - 0.25 = 1.25 becomes 1. Clipping at each
// addition would give 0.75 instead.
TEST_F(MixGainTest, TheSumOfBuffersIsClipped) {
    auto first = constant(2, {24576, -24576});
    auto second = constant(2, {24576, -24576});
    auto third = constant(2, {-8192, 8192});
    EXPECT_EQ(mixer->mix(2), std::vector<float>({1.0f, -1.0f, 1.0f, -1.0f}));
    second.reset();
    EXPECT_EQ(mixer->mix(1), std::vector<float>({0.5f, -0.5f}));
}

} // namespace
