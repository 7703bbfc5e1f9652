#include "tools/writers/WavWriter.h"

#include <algorithm>
#include <cassert>

namespace writers {
namespace {

constexpr std::uint32_t fmtCoreBytes = 16;
constexpr std::uint32_t fmtExtensibleBytes = 40;
// The PCM sub-format of the extensible layout.
constexpr std::array<std::uint8_t, 16> pcmSubFormat = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void putId(std::vector<std::uint8_t>& out, std::string_view id) {
    out.insert(out.end(), id.begin(), id.end());
}

std::vector<std::uint8_t> fmtBody(const WavFormat& f, std::uint32_t chunkBytes) {
    const std::uint32_t blockAlign = f.channels * f.bitsPerSample / 8u;
    std::vector<std::uint8_t> body;
    putLe(body, f.formatTag, 2);
    putLe(body, f.channels, 2);
    putLe(body, f.sampleRate, 4);
    putLe(body, f.sampleRate * blockAlign, 4);
    putLe(body, blockAlign, 2);
    putLe(body, f.bitsPerSample, 2);
    if (chunkBytes >= fmtCoreBytes + 2) {
        putLe(body, chunkBytes - fmtCoreBytes - 2, 2);
    }
    if (chunkBytes == fmtExtensibleBytes) {
        putLe(body, f.bitsPerSample, 2);
        putLe(body, f.channels == 2 ? 0x3 : 0x4, 4); // front left and right, or front centre
        body.insert(body.end(), pcmSubFormat.begin(), pcmSubFormat.end());
    }
    body.resize(chunkBytes, 0);
    return body;
}

} // namespace

std::vector<std::uint8_t> WavWriter::plain(WavFormat format, std::span<const std::uint8_t> pcm) {
    return WavWriter(format).fmt().data(pcm).image();
}

std::vector<std::uint8_t> WavWriter::pcm16(std::span<const std::int16_t> samples) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (std::int16_t sample : samples) {
        putLe(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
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
    Chunk added{{}, std::vector<std::uint8_t>(body.begin(), body.end()), std::nullopt, pad_};
    std::copy(id.begin(), id.end(), added.id.begin());
    chunks_.push_back(std::move(added));
    return *this;
}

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
    std::vector<std::uint8_t> chunks;
    for (const Chunk& c : chunks_) {
        chunks.insert(chunks.end(), c.id.begin(), c.id.end());
        putLe(chunks, c.statedSize.value_or(static_cast<std::uint32_t>(c.body.size())), 4);
        chunks.insert(chunks.end(), c.body.begin(), c.body.end());
        if (c.pad && c.body.size() % 2 != 0) {
            chunks.push_back(0);
        }
    }
    std::vector<std::uint8_t> out;
    putId(out, "RIFF");
    putLe(out, static_cast<std::uint32_t>(chunks.size() + 4), 4);
    putId(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

} // namespace writers
