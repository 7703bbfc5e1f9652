// The fixture writers read back: WAV chunk layouts byte by byte, Ogg through vorbisfile.
#include "tools/writers/OggWriter.h"
#include "tools/writers/WavWriter.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using writers::OggWriter;
using writers::WavFormat;
using writers::WavWriter;

// The top byte is widened to unsigned first, because shifting 0x80 or more left by 24 as an int
// would reach the sign bit. Nothing checks bounds: at + 3 must lie inside b.
std::uint32_t u32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

std::string idAt(const Bytes& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavWriterTest, PlainFileHasTheCanonicalHeader) {
    const Bytes pcm = WavWriter::pcm16(std::vector<std::int16_t>{1, -2});
    // RIFF size 40 is 4 for WAVE, 24 for the fmt chunk and 12 for data. The rate 22050 is 0x5622,
    // the byte rate 22050 * 4 = 88200 is 0x15888, and -2 is stored as FE FF.
    const Bytes expected = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V',  'E',
                            'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   2,    0,
                            0x22, 0x56, 0,   0,   0x88, 0x58, 1, 0, 4,   0,   16,   0,
                            'd',  'a',  't', 'a', 4,    0,    0, 0, 1,   0,   0xFE, 0xFF};
    EXPECT_EQ(WavWriter::plain({1, 2, 22050, 16}, pcm), expected);
}

TEST(WavWriterTest, ChunksKeepTheirOrderSizesAndPadding) {
    const Bytes odd = {1, 2, 3};
    const WavFormat format{0xFFFE, 1, 8000, 8};
    // An odd body is followed by a zero byte that the RIFF size counts but the chunk's own size
    // doesn't: LIST states 3 yet fills bytes 12 to 23, so fmt starts at 24.
    const Bytes padded = WavWriter(format).chunk("LIST", odd).fmt(40).data(odd).image();
    // RIFF header, LIST 8+3+1, fmt 8+40, data 8+3+1.
    ASSERT_EQ(padded.size(), 12u + 12 + 48 + 12);
    EXPECT_EQ(u32At(padded, 4), padded.size() - 8);
    EXPECT_EQ(idAt(padded, 12), "LIST");
    EXPECT_EQ(u32At(padded, 16), 3u);
    EXPECT_EQ(padded[23], 0);
    EXPECT_EQ(idAt(padded, 24), "fmt ");
    EXPECT_EQ(u32At(padded, 28), 40u);
    EXPECT_EQ(padded[32], 0xFE);
    EXPECT_EQ(padded[48], 22); // extra size
    EXPECT_EQ(padded[50], 8);  // valid bits
    EXPECT_EQ(padded[56], 1);  // PCM sub-format
    EXPECT_EQ(idAt(padded, 72), "data");

    const Bytes unpadded = WavWriter(format).padOddChunks(false).chunk("LIST", odd).fmt(18).image();
    ASSERT_EQ(unpadded.size(), 12u + 11 + 26);
    EXPECT_EQ(idAt(unpadded, 23), "fmt ");
    EXPECT_EQ(unpadded[23 + 8 + 16], 0); // extra size 0

    // statedSize replaces the size written for the data chunk added just before it, whatever the
    // body's length. fmt(14) ends at 12 + 8 + 14 = 34, so that size is at 38.
    const Bytes lying = WavWriter({}).fmt(14).data(odd).statedSize(0xFFFFFFFF).image();
    EXPECT_EQ(u32At(lying, 16), 14u);
    EXPECT_EQ(idAt(lying, 34), "data");
    EXPECT_EQ(u32At(lying, 38), 0xFFFFFFFFu);

    const Bytes headerOnly = WavWriter({}).image();
    EXPECT_EQ(headerOnly, Bytes({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}));
}

// vorbisfile over bytes in memory.
struct Memory {
    // Not owned: the bytes must outlive the reader. The position never passes their end, which
    // keeps the unsigned subtraction in readMemory from wrapping.
    const Bytes* bytes;
    std::size_t at = 0;
};

// Like fread, returns whole items, not bytes, and 0 at the end. With 10 bytes left and a size of 4
// it copies 2 items and leaves 2 bytes.
std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t items = std::min(count, (m->bytes->size() - m->at) / size);
    std::memcpy(out, m->bytes->data() + m->at, items * size);
    m->at += items * size;
    return items;
}

// A target outside the bytes fails and leaves the position alone. The end itself is allowed, since
// vorbisfile seeks there and asks tellMemory for the length; base is signed so that negative
// offsets work.
int seekMemory(void* source, ogg_int64_t offset, int origin) {
    auto* m = static_cast<Memory*>(source);
    const ogg_int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? m->at : m->bytes->size();
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->bytes->size())) {
        return -1;
    }
    m->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

// Opens the stream on construction. file_ keeps a pointer to memory_, so a copy would go on
// reading through the first reader's position; hence no copies.
class OggReader {
public:
    explicit OggReader(const Bytes& bytes) : memory_{&bytes} {
        const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
        opened_ = ov_open_callbacks(&memory_, &file_, nullptr, 0, callbacks) == 0;
    }
    ~OggReader() {
        // A failed open has already released its state, so only an opened file is cleared.
        if (opened_) {
            ov_clear(&file_);
        }
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    bool opened() const { return opened_; }
    OggVorbis_File* file() { return &file_; }

    // Decodes from the current position, so a second call returns nothing. ov_read counts bytes,
    // hence n / 2 interleaved samples; an error ends the loop and shows up as a short result.
    std::vector<std::int16_t> decodeAll() {
        std::vector<std::int16_t> samples;
        char chunk[4096];
        int section = 0;
        for (long n; (n = ov_read(&file_, chunk, sizeof chunk, 0, 2, 1, &section)) != 0;) {
            if (n < 0) {
                break;
            }
            const auto* values = reinterpret_cast<const std::int16_t*>(chunk);
            samples.insert(samples.end(), values, values + n / 2);
        }
        return samples;
    }

private:
    Memory memory_;
    OggVorbis_File file_{};
    bool opened_ = false;
};

double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / samples.size());
}

// Channel c carries 440 * (c + 1) Hz at 22050 frames a second, interleaved, so the result holds
// frames * channels values.
std::vector<std::int16_t> tone(std::size_t frames, int channels) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            samples.push_back(
                static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * 440 * (c + 1) * i / 22050.0)));
        }
    }
    return samples;
}

TEST(OggWriterTest, DecodesToTheSamplesLengthFormatAndComments) {
    // The single frame is far shorter than a Vorbis block, so its length survives only if the
    // stream records it exactly.
    const struct {
        int channels;
        std::size_t frames;
    } cases[] = {{1, 44100}, {2, 11025}, {1, 1}};
    for (const auto& c : cases) {
        const std::vector<std::int16_t> source = tone(c.frames, c.channels);
        const Bytes ogg = OggWriter(c.channels, 22050).comment("TITLE", "grass").image(source);
        OggReader reader(ogg);
        ASSERT_TRUE(reader.opened()) << c.frames;
        const vorbis_info* info = ov_info(reader.file(), -1);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->rate, 22050);
        EXPECT_EQ(ov_pcm_total(reader.file(), -1), static_cast<ogg_int64_t>(c.frames));
        const char* title = vorbis_comment_query(ov_comment(reader.file(), -1), "TITLE", 0);
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title, "grass");
        const std::vector<std::int16_t> decoded = reader.decodeAll();
        EXPECT_EQ(decoded.size(), source.size());
        // Vorbis is lossy, so loudness is compared instead of samples. The one-frame tone is
        // sin(0) = 0, which would leave a tolerance of 0.
        if (c.frames > 1000) {
            EXPECT_NEAR(rms(decoded), rms(source), rms(source) * 0.05);
        }
    }
}

TEST(OggWriterTest, IsDeterministicAndHandlesAnEmptyStream) {
    const std::vector<std::int16_t> source = tone(5000, 1);
    EXPECT_EQ(OggWriter(1, 22050).image(source), OggWriter(1, 22050).image(source));

    // No samples still make a stream that opens, unlike refused settings, which give an empty
    // vector.
    const Bytes empty = OggWriter(1, 22050).image({});
    OggReader reader(empty);
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(ov_pcm_total(reader.file(), -1), 0);
    EXPECT_TRUE(reader.decodeAll().empty());
}

TEST(OggWriterTest, RefusedSettingsGiveNoBytes) {
    EXPECT_TRUE(OggWriter(1, 1000000).image(tone(100, 1)).empty());
    EXPECT_TRUE(OggWriter(1, 0).image(tone(100, 1)).empty());
}

} // namespace
