#pragma once
// 16-bit PCM from an Ogg Vorbis stream (music and voices), optionally repeating from a loop point.
#include "engine/core/InStream.h"
#include "engine/game/SoundDecoder.h"

#include <memory>
#include <vector>

struct OggVorbis_File;

namespace vx::game {

class OggDecoder final : public SoundDecoder {
public:
    // The loop point that plays the source once.
    static constexpr std::int32_t noLoop = -1;

    // loopPoint: milliseconds from the start where the source goes on after its end, or noLoop.
    OggDecoder(SharedPtr<InStream, 1> stream, std::int32_t loopPoint);
    ~OggDecoder() override;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool isOpen() const override { return opened_; }
    std::uint32_t read(void* buffer, std::uint32_t bytes) override;
    void readFormat(WaveFormat& format) override;
    void rewind() override;
    bool isEnd() const override { return ended_; }

private:
    // One decoder call into out: bytes delivered, 0 at the end of the stream, or a vorbisfile error.
    long decode(char* out, std::uint32_t bytes);
    // A request that ends inside a frame (half a sound buffer need not be whole frames): the frame
    // is decoded whole and what the request leaves of it waits for the next one.
    long decodeFrameStart(char* out, std::uint32_t bytes);
    std::uint32_t takeFrameRest(char* out, std::uint32_t bytes);

    SharedPtr<InStream, 1> stream_;
    std::unique_ptr<OggVorbis_File> file_;
    std::int32_t loopPoint_;
    bool opened_ = false;
    bool ended_ = false;
    std::vector<char> frame_;
    std::uint32_t frameRestFrom_ = 0;
    std::uint32_t frameRestTo_ = 0;
};

} // namespace vx::game
