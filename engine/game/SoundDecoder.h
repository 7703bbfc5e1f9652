#pragma once
// A PCM source for a sound player: made on the main thread over an archive stream, then used only
// by the player's thread.
#include "engine/core/SharedPtr.h"
#include "platform/snd/SoundTypes.h"

#include <cstdint>

namespace vx::game {

// The seven fields of a wave format, as a "fmt " chunk and a sound buffer describe it.
using WaveFormat = platform::snd::WaveFormat;

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;

    // The source can be read.
    virtual bool isOpen() const = 0;
    // Fills buffer with up to bytes of PCM; returns the bytes delivered.
    virtual std::uint32_t read(void* buffer, std::uint32_t bytes) = 0;
    // The format of what read delivers; asked only of an open decoder.
    virtual void readFormat(WaveFormat& format) = 0;
    // Back to the first sample; the end flag is cleared.
    virtual void rewind() = 0;
    // The source has ended; a source with a loop point never ends.
    virtual bool isEnd() const = 0;
};

// Shared with the player's thread, so the counts are atomic.
using SoundDecoderPtr = SharedPtr<SoundDecoder, 1>;

} // namespace vx::game
