#pragma once
// Plain types shared by the sound device, its buffers and the mixers.
#include <cstdint>
#include <functional>

namespace platform::snd {

// Result of a device or buffer call; ok is 0, as the engine compares it.
enum class Result : std::int32_t {
    ok = 0,
    invalidParam, // an argument out of range
    invalidCall,  // not allowed in the current state (a second lock, an unlock without a lock)
    badFormat,    // a format the mixer does not play
    unavailable,  // the backend could not take the buffer
};

constexpr std::uint16_t formatTagPcm = 1;

// The seven fields of a wave format, laid out as the 18-byte record of a WAV "fmt " chunk.
#pragma pack(push, 1)
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

// What a secondary buffer is made of: its size in bytes (whole frames) and the format of its bytes.
struct BufferDesc {
    std::uint32_t bufferBytes = 0;
    WaveFormat format;
};

enum class CooperativeLevel : std::uint32_t { priority = 2 };

enum class PlayMode { once, looping };

enum class LockMode { range, entireBuffer };

// The one or two pieces of a locked range; the second is empty unless the range wraps.
struct LockedRegions {
    std::uint8_t* first = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint8_t* second = nullptr;
    std::uint32_t secondBytes = 0;
};

// Called from the mixer when the play cursor reaches offset. It runs with the buffer's lock held,
// so it must be quick (set an event) and must not call back into the buffer.
struct NotifyPosition {
    std::uint32_t offset = 0;
    std::function<void()> notify;
};

// Hundredths of a decibel.
constexpr std::int32_t volumeMin = -10000;
constexpr std::int32_t volumeMax = 0;
constexpr std::int32_t panLeft = -10000;
constexpr std::int32_t panRight = 10000;

} // namespace platform::snd
