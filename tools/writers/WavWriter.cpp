/*
 * Assembles RIFF WAVE files from chunks kept in call order. fmt() and data() go through chunk(),
 * the setters return the writer for chaining, and image() joins everything behind the RIFF header.
 * Stated sizes and padding are adjustable, so a file can deliberately disagree with its contents.
 */
#include "tools/writers/WavWriter.h"

#include "tools/writers/ByteWriter.h"

#include <algorithm>
#include <cassert>

namespace writers {
namespace {

constexpr std::uint32_t fmtCoreBytes = 16;
constexpr std::uint32_t fmtExtensibleBytes = 40;
// The PCM sub-format of the extensible layout.
constexpr std::array<std::uint8_t, 16> pcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

void putId(ByteWriter& out, std::string_view id) {
    for (char c : id) {
        out.u8(static_cast<std::uint8_t>(c));
    }
}

// chunkBytes selects the layout: 16 is the core alone, 18 adds an extension size of 0, and 40 adds
// an extension size of 22 with the extensible fields.
std::vector<std::uint8_t> fmtBody(const WavFormat& f, std::uint32_t chunkBytes) {
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4, or 176400 bytes per second at 44100 Hz.
    const std::uint32_t blockAlign = f.channels * f.bitsPerSample / 8u;
    ByteWriter body;
    body.u16(f.formatTag);
    body.u16(f.channels);
    body.u32(f.sampleRate);
    body.u32(f.sampleRate * blockAlign);
    body.u16(static_cast<std::uint16_t>(blockAlign));
    body.u16(f.bitsPerSample);
    if (chunkBytes >= fmtCoreBytes + 2) {
        body.u16(static_cast<std::uint16_t>(chunkBytes - fmtCoreBytes - 2));
    }
    if (chunkBytes == fmtExtensibleBytes) {
        body.u16(f.bitsPerSample);
        body.u32(f.channels == 2 ? 0x3 : 0x4); // front left and right, or front centre
        body.append(pcmSubFormat);
    }
    std::vector<std::uint8_t> bytes = body.take();
    // Fills other sizes up with zeros, or cuts the body when chunkBytes is below 16.
    bytes.resize(chunkBytes, 0);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> WavWriter::plain(WavFormat format, std::span<const std::uint8_t> pcm) {
    return WavWriter(format).fmt().data(pcm).image();
}

std::vector<std::uint8_t> WavWriter::pcm16(std::span<const std::int16_t> samples) {
    ByteWriter bytes;
    for (std::int16_t sample : samples) {
        bytes.u16(static_cast<std::uint16_t>(sample));
    }
    return bytes.take();
}

WavWriter& WavWriter::fmt(std::uint32_t chunkBytes) {
    const std::vector<std::uint8_t> body = fmtBody(format_, chunkBytes);
    return chunk("fmt ", body);
}

WavWriter& WavWriter::data(std::span<const std::uint8_t> pcm) {
    return chunk("data", pcm);
}

WavWriter& WavWriter::chunk(std::string_view id, std::span<const std::uint8_t> body) {
    assert(id.size() == 4);
    // The padding setting is captured here, so padOddChunks() affects only chunks added after it.
    Chunk added{{}, std::vector<std::uint8_t>(body.begin(), body.end()), std::nullopt, pad_};
    std::copy_n(id.begin(), std::min(id.size(), added.id.size()), added.id.begin());
    chunks_.push_back(std::move(added));
    return *this;
}

// Changes the size field of the chunk added last; image() still writes its whole body.
WavWriter& WavWriter::statedSize(std::uint32_t bytes) {
    assert(!chunks_.empty());
    chunks_.back().statedSize = bytes;
    return *this;
}

WavWriter& WavWriter::padOddChunks(bool pad) {
    pad_ = pad;
    return *this;
}

std::vector<std::uint8_t> WavWriter::image() const {
    ByteWriter chunks;
    for (const Chunk& c : chunks_) {
        chunks.append(c.id);
        chunks.u32(c.statedSize.value_or(static_cast<std::uint32_t>(c.body.size())));
        chunks.append(c.body);
        // Depends on the real body length, not the stated one. A 3-byte body normally states 3 but
        // occupies 4, and the pad byte counts towards the RIFF size.
        if (c.pad && c.body.size() % 2 != 0) {
            chunks.u8(0);
        }
    }
    ByteWriter out;
    putId(out, "RIFF");
    // The RIFF size includes the four bytes of "WAVE" but not the eight bytes of the id and this
    // field.
    out.u32(static_cast<std::uint32_t>(chunks.size() + 4));
    putId(out, "WAVE");
    out.append(chunks.bytes());
    return out.take();
}

} // namespace writers
