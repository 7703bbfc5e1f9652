/*
 * Turns an Ogg Vorbis stream into 16-bit PCM with vorbisfile, which reaches the InStream through
 * four callbacks. read first gives out what an earlier call left of a decoded frame, then decodes
 * until the request is filled, the source ends or an error comes. At the end of the stream it
 * seeks to the loop point if there is one; otherwise ended_ is set and stops further reads until
 * rewind clears it. If the open failed, read delivers nothing and the format is all zeros.
 */
#include "engine/game/OggDecoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

namespace vx::game {
namespace {

// ov_read settings: little-endian, 16-bit words, signed.
constexpr int littleEndian = 0;
constexpr int wordBytes = 2;
constexpr int signedSamples = 1;

// vorbisfile hands back the pointer given to ov_open_callbacks, which the constructor passes as an
// InStream*, so the cast restores the same type.
InStream* openStream(void* source) {
    auto* stream = static_cast<InStream*>(source);
    return stream != nullptr && stream->isOpen() ? stream : nullptr;
}

std::size_t readSource(void* pointer, std::size_t size, std::size_t count, void* source) {
    InStream* stream = openStream(source);
    if (pointer == nullptr || stream == nullptr || size == 0) {
        return 0;
    }
    // Asks for whole items only: with 10 bytes left and a size of 4, that is 2 items or 8 bytes.
    const std::size_t items = std::min<std::size_t>((stream->size() - stream->tell()) / size, count);
    return stream->read(pointer, static_cast<std::uint32_t>(items * size)) / size;
}

// Only the low 32 bits of the offset count: no stream reaches 4 GB.
int seekSource(void* source, ogg_int64_t offset, int origin) {
    InStream* stream = openStream(source);
    if (stream == nullptr) {
        return -1;
    }
    // A negative offset survives the cut: -10 becomes 0xFFFFFFF6, and the signed cast for the
    // relative origins makes it -10 again.
    const auto low = static_cast<std::uint32_t>(offset);
    bool done = false;
    switch (origin) {
    case SEEK_SET:
        done = stream->seekAbsolute(low);
        break;
    case SEEK_CUR:
    case SEEK_END:
        done = stream->seek(static_cast<std::int32_t>(low), origin);
        break;
    default:
        return -1;
    }
    return done ? 0 : -1;
}

// The decoder owns the stream; vorbisfile must not close it.
int closeSource(void*) {
    return 0;
}

long tellSource(void* source) {
    InStream* stream = openStream(source);
    return stream != nullptr ? static_cast<long>(stream->tell()) : -1;
}

} // namespace

OggDecoder::OggDecoder(SharedPtr<InStream, 1> stream, std::int32_t loopPoint)
    : stream_(std::move(stream)), file_(std::make_unique<OggVorbis_File>()), loopPoint_(loopPoint) {
    if (!stream_ || !stream_->isOpen()) {
        return;
    }
    const ov_callbacks callbacks{readSource, seekSource, closeSource, tellSource};
    // A failed open leaves the vorbisfile state cleared.
    opened_ = ov_open_callbacks(stream_.get(), file_.get(), nullptr, 0, callbacks) == 0;
    if (opened_) {
        // One frame is one sample for every channel, so stereo needs 2 * 2 = 4 bytes.
        frame_.resize(static_cast<std::size_t>(wordBytes * ov_info(file_.get(), -1)->channels));
    }
}

OggDecoder::~OggDecoder() {
    // Runs before the members are destroyed, so stream_ is still there while vorbisfile cleans up.
    if (opened_) {
        ov_clear(file_.get());
    }
}

void OggDecoder::readFormat(WaveFormat& format) {
    format = {};
    if (!opened_) {
        return;
    }
    const vorbis_info* info = ov_info(file_.get(), -1);
    format.formatTag = platform::snd::formatTagPcm;
    format.channels = static_cast<std::uint16_t>(info->channels);
    format.samplesPerSec = static_cast<std::uint32_t>(info->rate);
    format.bitsPerSample = 8 * wordBytes;
    format.blockAlign = static_cast<std::uint16_t>(wordBytes * format.channels);
    // 44100 Hz stereo has a blockAlign of 4 and so 176400 bytes per second.
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.extraSize = 0;
}

std::uint32_t OggDecoder::read(void* buffer, std::uint32_t bytes) {
    if (!opened_ || ended_) {
        return 0;
    }
    char* out = static_cast<char*>(buffer);
    std::uint32_t total = takeFrameRest(out, bytes);
    bool justLooped = false;
    while (total < bytes) {
        const long got = decode(out + total, bytes - total);
        // A hole is a gap in the data that decoding can continue after, so it is not treated as a
        // failure.
        if (got == OV_HOLE) {
            continue;
        }
        // A decoding error ends the source; so does a loop point that cannot be reached or gives
        // nothing, which would otherwise repeat the seek for ever.
        const bool atEnd = got == 0;
        // The order of the tests matters: the seek is tried only with a loop point set and when
        // the previous pass was not itself a loop. The loop point is in milliseconds and the seek
        // takes seconds, so 1500 becomes 1.5.
        if (got < 0 ||
            (atEnd && (loopPoint_ < 0 || justLooped || ov_time_seek(file_.get(), loopPoint_ * 0.001) != 0))) {
            ended_ = true;
            break;
        }
        // Still at the end here means the seek succeeded; a second 0 straight after it ends the
        // source.
        justLooped = atEnd;
        total += static_cast<std::uint32_t>(got);
    }
    return total;
}

// ov_read delivers whole frames, so a request smaller than one has to go through frame_. Its
// length is an int, hence the INT_MAX limit.
long OggDecoder::decode(char* out, std::uint32_t bytes) {
    if (bytes < frame_.size()) {
        return decodeFrameStart(out, bytes);
    }
    int bitstream = 0;
    return ov_read(file_.get(), out, static_cast<int>(std::min<std::uint32_t>(bytes, INT_MAX)), littleEndian,
                   wordBytes, signedSamples, &bitstream);
}

// Called only once the earlier rest is used up, since read drains that first. For 2 bytes of
// 4-byte stereo frames, one frame is decoded, 2 bytes are copied out and the range 2 to 4 waits
// for the next read.
long OggDecoder::decodeFrameStart(char* out, std::uint32_t bytes) {
    int bitstream = 0;
    const long got = ov_read(file_.get(), frame_.data(), static_cast<int>(frame_.size()), littleEndian,
                             wordBytes, signedSamples, &bitstream);
    if (got <= 0) {
        return got;
    }
    frameRestFrom_ = 0;
    frameRestTo_ = static_cast<std::uint32_t>(got);
    return takeFrameRest(out, bytes);
}

std::uint32_t OggDecoder::takeFrameRest(char* out, std::uint32_t bytes) {
    const std::uint32_t count = std::min(bytes, frameRestTo_ - frameRestFrom_);
    if (count != 0) {
        std::memcpy(out, frame_.data() + frameRestFrom_, count);
    }
    frameRestFrom_ += count;
    return count;
}

void OggDecoder::rewind() {
    if (!opened_) {
        return;
    }
    ov_pcm_seek(file_.get(), 0);
    // The kept bytes belong to the old position and would otherwise be heard before the start of
    // the source.
    frameRestFrom_ = frameRestTo_ = 0;
    ended_ = false;
}

} // namespace vx::game
