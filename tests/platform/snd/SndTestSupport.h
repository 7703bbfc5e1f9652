/*
 * Helpers that build a PCM format, create a buffer for it, fill its ring through a lock and read
 * its cursor back. Each checks the sound call it makes with a gtest expectation, so a failure is
 * reported in the running test without the caller testing results.
 */
#pragma once
// Formats, buffers and ring contents for the sound tests.
#include "platform/snd/SoundDevice.h"
#include "tools/writers/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace snd_test {

using platform::snd::Result;

inline platform::snd::WaveFormat pcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    // The derived fields have to agree with the others or creation is refused: 2 channels of 16
    // bits at 44100 give a 4-byte frame and 176400 bytes per second.
    const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    return {platform::snd::formatTagPcm, channels, rate, rate * blockAlign, blockAlign, bits, 0};
}

inline std::unique_ptr<platform::snd::SoundBuffer>
makeBuffer(platform::snd::SoundDevice& device, std::uint32_t bytes, const platform::snd::WaveFormat& format) {
    std::unique_ptr<platform::snd::SoundBuffer> buffer;
    // An ASSERT can't be used in a function that returns a value, so after a failure the caller
    // still gets the pointer, which may be null.
    EXPECT_EQ(device.createSoundBuffer({bytes, format}, buffer), Result::ok);
    return buffer;
}

// Writes bytes over the whole buffer through lock and unlock.
inline void fill(platform::snd::SoundBuffer& buffer, const std::vector<std::uint8_t>& bytes) {
    platform::snd::LockedRegions regions;
    ASSERT_EQ(buffer.lock(0, 0, regions, platform::snd::LockMode::entireBuffer), Result::ok);
    ASSERT_EQ(regions.firstBytes, bytes.size());
    std::copy(bytes.begin(), bytes.end(), regions.first);
    ASSERT_EQ(buffer.unlock(regions), Result::ok);
}

// Writes 16-bit samples over the whole buffer.
inline void fill16(platform::snd::SoundBuffer& buffer, const std::vector<std::int16_t>& samples) {
    fill(buffer, writers::WavWriter::pcm16(samples));
}

inline std::uint32_t cursorOf(const platform::snd::SoundBuffer& buffer) {
    // Starts at a value no cursor takes, so a call that leaves it unset can't pass for position 0.
    std::uint32_t cursor = 0xFFFFFFFF;
    EXPECT_EQ(buffer.getCurrentPosition(cursor), Result::ok);
    return cursor;
}

} // namespace snd_test
