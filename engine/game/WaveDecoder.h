#pragma once
// PCM from a RIFF WAVE stream (every sound effect).
#include "engine/core/InStream.h"
#include "engine/game/SoundDecoder.h"

namespace vx::game {

class WaveDecoder final : public SoundDecoder {
public:
    // Nothing is read until the format or the first samples are asked for.
    explicit WaveDecoder(SharedPtr<InStream, 1> stream);

    // False also once the header was found unplayable (no "fmt " or "data" chunk).
    bool isOpen() const override;
    std::uint32_t read(void* buffer, std::uint32_t bytes) override;
    // Parses the header; an unplayable one gives a format of zeros, which no buffer takes.
    void readFormat(WaveFormat& format) override;
    void rewind() override;
    bool isEnd() const override { return ended_; }

private:
    // Finds "fmt " and "data" and leaves the stream at the first sample; false when the stream
    // ends before both are found.
    bool parseHeader(WaveFormat& format);
    bool parseHeader();

    SharedPtr<InStream, 1> stream_;
    std::uint32_t dataBytes_ = 0;
    // Stream position of the first sample; 0 until the header is parsed.
    std::uint32_t dataStart_ = 0;
    bool ended_ = false;
    bool unplayable_ = false;
};

} // namespace vx::game
