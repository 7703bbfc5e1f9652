#include "engine/game/WaveDecoder.h"

#include "engine/core/LittleEndian.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vx::game {
namespace {

constexpr std::uint32_t riffHeaderBytes = 12;
constexpr std::uint32_t chunkHeaderBytes = 8;
constexpr std::uint32_t idBytes = 4;
// The format record as a "fmt " chunk holds it, and the part every PCM file has.
constexpr std::uint32_t formatRecordBytes = 18;
constexpr std::uint32_t formatCoreBytes = 16;

using ChunkId = std::array<std::uint8_t, idBytes>;
constexpr ChunkId fmtId{'f', 'm', 't', ' '};
constexpr ChunkId dataId{'d', 'a', 't', 'a'};

struct ChunkHeader {
    ChunkId id{};
    std::uint32_t size = 0;
};

bool readChunkHeader(InStream& stream, ChunkHeader& header) {
    std::uint8_t bytes[chunkHeaderBytes];
    if (stream.read(bytes, chunkHeaderBytes) != chunkHeaderBytes) {
        return false;
    }
    std::copy_n(bytes, idBytes, header.id.begin());
    header.size = loadU32Le(bytes + idBytes);
    return true;
}

// Whether four printable characters, as chunk ids are, follow; the position is kept.
bool startsChunk(InStream& stream) {
    const std::uint32_t position = stream.tell();
    std::uint8_t id[idBytes];
    const bool printable =
        stream.read(id, idBytes) == idBytes &&
        std::all_of(id, id + idBytes, [](std::uint8_t c) { return c >= 0x20 && c <= 0x7E; });
    stream.seekAbsolute(position);
    return printable;
}

// Moves to the chunk after the one whose body starts at bodyStart; false when it would lie beyond
// the stream. An odd size is followed by RIFF's pad byte, which some writers leave out: the pad is
// skipped only where the unpadded position does not start a chunk.
bool skipChunk(InStream& stream, std::uint32_t bodyStart, std::uint32_t size) {
    const std::uint64_t end = std::uint64_t{bodyStart} + size;
    if (end > stream.size() || !stream.seekAbsolute(static_cast<std::uint32_t>(end))) {
        return false;
    }
    if (size % 2 != 0 && end < stream.size() && !startsChunk(stream)) {
        stream.seekAbsolute(static_cast<std::uint32_t>(end + 1));
    }
    return true;
}

// Skips chunks until one with the id and leaves the stream at its body; false at the stream's end.
bool findChunk(InStream& stream, const ChunkId& id, std::uint32_t& size) {
    ChunkHeader header;
    while (readChunkHeader(stream, header)) {
        if (header.id == id) {
            size = header.size;
            return true;
        }
        if (!skipChunk(stream, stream.tell(), header.size)) {
            return false;
        }
    }
    return false;
}

// The record's fields; the extra size is always taken as 0.
WaveFormat formatOf(const std::uint8_t* record) {
    WaveFormat format;
    format.formatTag = loadU16Le(record);
    format.channels = loadU16Le(record + 2);
    format.samplesPerSec = loadU32Le(record + 4);
    format.avgBytesPerSec = loadU32Le(record + 8);
    format.blockAlign = loadU16Le(record + 12);
    format.bitsPerSample = loadU16Le(record + 14);
    format.extraSize = 0;
    return format;
}

} // namespace

WaveDecoder::WaveDecoder(SharedPtr<InStream, 1> stream) : stream_(std::move(stream)) {}

bool WaveDecoder::isOpen() const {
    return stream_ && stream_->isOpen() && !unplayable_;
}

void WaveDecoder::readFormat(WaveFormat& format) {
    parseHeader(format);
}

bool WaveDecoder::parseHeader() {
    WaveFormat ignored;
    return parseHeader(ignored);
}

bool WaveDecoder::parseHeader(WaveFormat& format) {
    format = {};
    std::uint32_t size = 0;
    std::uint8_t record[formatRecordBytes] = {};
    bool found = stream_->seekAbsolute(riffHeaderBytes) && findChunk(*stream_, fmtId, size);
    if (found) {
        const std::uint32_t start = stream_->tell();
        found = stream_->read(record, formatRecordBytes) >= formatCoreBytes &&
                skipChunk(*stream_, start, size) && findChunk(*stream_, dataId, size);
    }
    if (!found) {
        unplayable_ = true;
        ended_ = true;
        dataStart_ = 0;
        return false;
    }
    dataStart_ = stream_->tell();
    // A stated size beyond the stream (a cut file, or a writer that never came back to fill it
    // in) would leave reads waiting for bytes that never come.
    dataBytes_ = std::min(size, stream_->size() - dataStart_);
    format = formatOf(record);
    return true;
}

std::uint32_t WaveDecoder::read(void* buffer, std::uint32_t bytes) {
    if (!isOpen() || ended_ || (dataStart_ == 0 && !parseHeader())) {
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    const std::uint64_t end = std::uint64_t{dataStart_} + dataBytes_;
    std::uint32_t total = 0;
    std::uint32_t remaining = bytes;
    while (remaining != 0) {
        const std::uint32_t position = stream_->tell();
        const bool last = position + std::uint64_t{remaining} >= end;
        const auto request =
            last ? static_cast<std::uint32_t>(end > position ? end - position : 0) : remaining;
        const std::uint32_t got = stream_->read(out + total, request);
        total += got;
        remaining -= got;
        if (last || got == 0) {
            ended_ = true;
            break;
        }
    }
    return total;
}

void WaveDecoder::rewind() {
    if (!isOpen()) {
        return;
    }
    ended_ = false;
    if (dataStart_ != 0) {
        stream_->seekAbsolute(dataStart_);
    } else {
        parseHeader();
    }
}

} // namespace vx::game
