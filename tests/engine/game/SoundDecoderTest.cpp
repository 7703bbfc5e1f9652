// WAV and Ogg decoders over archive streams: header layouts, the end of the data, rewinding, loop
// points, and corrupt files that must end instead of reading for ever.
#include "SoundTestSupport.h"

#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/WaveDecoder.h"
#include "tools/writers/WavWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace sound_test;
using vx::game::OggDecoder;
using vx::game::WaveFormat;
using writers::WavWriter;

constexpr std::uint32_t rate = 8000;
// One channel of 16-bit samples at 8000 Hz, as the writer takes it. The tests write files with
// this and expect the decoder to report the format below.
const writers::WavFormat mono16{1, 1, rate, 16};
// The derived fields follow from the others: 2 bytes per frame, and 2 * 8000 = 16000 bytes per
// second. The last field is the extra size, expected as 0 for every fmt length.
const WaveFormat mono16Format{1, 1, rate, 2 * rate, 2, 16, 0};

// Filler for chunks other than fmt and data. Only the size matters: 3 and 5 are odd and so raise
// the question of a pad byte.
Bytes body(std::size_t bytes) {
    return Bytes(bytes, 0x5A);
}

class WaveDecoderTest : public ::testing::Test {
protected:
    SoundSources sources;
    // 50 samples of 16 bits, so 100 bytes. The request sizes in the tests below are chosen around
    // this length.
    const Bytes pcm = pcmBytes(ramp(50));
};

TEST_F(WaveDecoderTest, ReadsFormatAndDataOfEveryLayout) {
    // The odd length serves two cases: data that ends the file without a pad byte, and stereo data
    // whose last frame is incomplete. All 77 bytes must be delivered in both.
    const Bytes pcm8(77, 0x90);
    // RIFF pads odd chunks to an even length, but some files leave the pad out. After a 3-byte
    // chunk the next header may start 4 or 3 bytes on, and the decoder must find it either way.
    // For 8-bit stereo at 11025 Hz the expected rate is 11025 * 2 = 22050 bytes per second.
    const struct Case {
        const char* name;
        Bytes file;
        WaveFormat format;
        Bytes data;
    } cases[] = {
        {"plain", WavWriter(mono16).fmt().data(pcm).image(), mono16Format, pcm},
        {"chunks before and after fmt",
         WavWriter(mono16).chunk("LIST", body(10)).fmt().chunk("fact", body(4)).data(pcm).image(),
         mono16Format, pcm},
        {"fmt of 18 bytes", WavWriter(mono16).fmt(18).data(pcm).image(), mono16Format, pcm},
        {"fmt of 20 bytes: extra size read as 0", WavWriter(mono16).fmt(20).data(pcm).image(), mono16Format,
         pcm},
        {"extensible fmt of 40 bytes keeps its tag",
         WavWriter({0xFFFE, 1, rate, 16}).fmt(40).data(pcm).image(),
         {0xFFFE, 1, rate, 2 * rate, 2, 16, 0},
         pcm},
        {"8-bit stereo",
         WavWriter({1, 2, 11025, 8}).fmt().data(pcm8).image(),
         {1, 2, 11025, 22050, 2, 8, 0},
         pcm8},
        {"odd chunk with its pad byte", WavWriter(mono16).fmt().chunk("junk", body(3)).data(pcm).image(),
         mono16Format, pcm},
        {"odd chunk without a pad byte",
         WavWriter(mono16).padOddChunks(false).fmt().chunk("junk", body(3)).data(pcm).image(), mono16Format,
         pcm},
        {"odd chunk with a pad before fmt", WavWriter(mono16).chunk("junk", body(5)).fmt().data(pcm).image(),
         mono16Format, pcm},
        {"odd data last, without pad", WavWriter(mono16).padOddChunks(false).fmt().data(pcm8).image(),
         mono16Format, pcm8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoder = sources.wave(c.file);
        ASSERT_TRUE(decoder->isOpen());
        WaveFormat format;
        decoder->readFormat(format);
        EXPECT_EQ(format, c.format);
        // The 100 bytes do not divide by 16, so the last read comes up short after six full ones.
        EXPECT_EQ(drain(*decoder, 16), c.data);
        EXPECT_TRUE(decoder->isEnd());
    }
}

TEST_F(WaveDecoderTest, ARequestReachingTheDataEndEndsTheSource) {
    // 100 data bytes followed by another chunk, which must not be read as samples.
    const Bytes file = WavWriter(mono16).fmt().data(pcm).chunk("LIST", body(8)).image();
    // The end is reported by the read that takes the last byte, not by the one after it: 60 then
    // 40 reaches 100 and ends, and the next request gets 0. A request of 70 with 30 left delivers
    // 30. A request of 0 bytes delivers nothing and does not end the source.
    const struct Case {
        std::vector<std::uint32_t> requests;
        std::vector<std::uint32_t> delivered;
        std::vector<bool> ended;
    } cases[] = {
        {{60, 40, 10}, {60, 40, 0}, {false, true, true}},
        {{99, 1}, {99, 1}, {false, true}},
        {{100}, {100}, {true}},
        {{70, 70}, {70, 30}, {false, true}},
        {{0, 100}, {0, 100}, {false, true}},
    };
    for (const Case& c : cases) {
        const auto decoder = sources.wave(file);
        // Large enough for all requests of a case at their offsets; the largest sum is 70 + 70 =
        // 140.
        Bytes buffer(200, 0xEE);
        std::uint32_t total = 0;
        for (std::size_t i = 0; i < c.requests.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "request " << i << " of " << c.requests.size());
            const std::uint32_t got = decoder->read(buffer.data() + total, c.requests[i]);
            EXPECT_EQ(got, c.delivered[i]);
            EXPECT_EQ(decoder->isEnd(), c.ended[i]);
            total += got;
        }
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + total), pcm);
    }
}

TEST_F(WaveDecoderTest, RewindParsesAnUnreadHeaderAndRestartsAnEndedSource) {
    const auto decoder = sources.wave(WavWriter(mono16).chunk("LIST", body(6)).fmt().data(pcm).image());
    // Nothing has read the header yet, so rewind has to parse it, skipping the LIST chunk, to find
    // where the data starts.
    decoder->rewind();
    EXPECT_FALSE(decoder->isEnd());
    EXPECT_EQ(drain(*decoder, 30), pcm);
    EXPECT_TRUE(decoder->isEnd());
    decoder->rewind();
    EXPECT_FALSE(decoder->isEnd());
    EXPECT_EQ(drain(*decoder, 64), pcm);
}

TEST_F(WaveDecoderTest, ClosedStreamGivesADecoderThatIsNotOpen) {
    auto stream = sources.stream(monoWav(ramp(10), rate));
    // The decoder receives a stream that is already closed, so it has no header to read. Unlike a
    // corrupt file, this never reports an end, neither after the failed read nor after rewind; a
    // caller has to ask isOpen().
    stream->close();
    vx::game::WaveDecoder decoder(stream);
    EXPECT_FALSE(decoder.isOpen());
    char byte = 0;
    EXPECT_EQ(decoder.read(&byte, 1), 0u);
    decoder.rewind();
    EXPECT_FALSE(decoder.isEnd());
}

// Each file must end within a bounded number of reads and deliver at most the bytes it holds.
TEST_F(WaveDecoderTest, CorruptFilesEndWithoutReadingForEver) {
    const Bytes full = WavWriter(mono16).fmt().data(pcm).image();
    // Leaves 70 of the 100 data bytes, while the data header still states 100.
    const Bytes cutInData(full.begin(), full.end() - 30);
    // The RIFF header takes 12 bytes and the chunk header 8, so the file stops 10 bytes into the
    // fmt body.
    const Bytes cutInFmt(full.begin(), full.begin() + 30);
    // A size beyond the file makes it unplayable when it belongs to a chunk ahead of the data. For
    // the data chunk itself the size is limited to what the file holds, so a stated 5000 or
    // 0xFFFFFFFF still plays the 100 bytes.
    const struct Case {
        const char* name;
        Bytes file;
        bool playable;
        std::size_t dataBytes;
    } cases[] = {
        {"no fmt chunk", WavWriter(mono16).chunk("LIST", body(4)).data(pcm).image(), false, 0},
        {"no data chunk", WavWriter(mono16).fmt().chunk("LIST", body(4)).image(), false, 0},
        {"only the RIFF header", Bytes(full.begin(), full.begin() + 12), false, 0},
        {"shorter than the RIFF header", Bytes(full.begin(), full.begin() + 7), false, 0},
        {"empty", {}, false, 0},
        {"cut inside fmt", cutInFmt, false, 0},
        {"chunk size beyond the file",
         WavWriter(mono16).chunk("LIST", body(4)).statedSize(0x7FFFFFF0).fmt().data(pcm).image(), false, 0},
        {"fmt size beyond the file", WavWriter(mono16).fmt().statedSize(0xFFFFFFF0).data(pcm).image(), false,
         0},
        {"cut inside data", cutInData, true, pcm.size() - 30},
        {"data size left unwritten", WavWriter(mono16).fmt().data(pcm).statedSize(0xFFFFFFFF).image(), true,
         pcm.size()},
        {"data size larger than the file", WavWriter(mono16).fmt().data(pcm).statedSize(5000).image(), true,
         pcm.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoder = sources.wave(c.file);
        WaveFormat format;
        // Called before isOpen() is checked, so that the answer reflects the header as it was
        // parsed.
        decoder->readFormat(format);
        EXPECT_EQ(decoder->isOpen(), c.playable);
        // An unplayable file must not report this format even if its fmt chunk is intact, as in
        // the case without a data chunk.
        EXPECT_EQ(format == mono16Format, c.playable);
        // 1000 reads of 7 bytes allow 7000 bytes, far more than any of these files holds, so
        // reaching the limit means the source did not end.
        const Bytes data = drain(*decoder, 7, 1000);
        EXPECT_EQ(data.size(), c.dataBytes);
        EXPECT_TRUE(decoder->isEnd());
        decoder->rewind();
        EXPECT_EQ(drain(*decoder, 64, 1000).size(), c.dataBytes);
    }
}

class OggDecoderTest : public ::testing::Test {
protected:
    // 0.7 s of a tone at 8 kHz.
    const Samples tone = sine(5600, 40.0, 12000.0);
    // Vorbis is lossy, so the decoded bytes are compared with another decoding of the same file
    // and only their length with the tone.
    const Bytes file = oggFile(tone, 1, rate);
    SoundSources sources;
};

TEST_F(OggDecoderTest, FormatIsSixteenBitPcmOfTheStream) {
    // Samples always come out as 16 bits, so stereo has 4 bytes per frame and 22050 * 4 = 88200
    // bytes per second.
    const struct Case {
        int channels;
        long rate;
        WaveFormat format;
    } cases[] = {
        {1, 8000, {1, 1, 8000, 16000, 2, 16, 0}},
        {2, 22050, {1, 2, 22050, 88200, 4, 16, 0}},
    };
    for (const Case& c : cases) {
        const auto decoder = sources.ogg(
            oggFile(Samples(static_cast<std::size_t>(c.channels) * 1000, 0), c.channels, c.rate), -1);
        ASSERT_TRUE(decoder->isOpen());
        WaveFormat format;
        decoder->readFormat(format);
        EXPECT_EQ(format, c.format);
    }
}

TEST_F(OggDecoderTest, WithoutLoopPointTheSourceEndsAfterItsLastSample) {
    const auto decoder = sources.ogg(file, OggDecoder::noLoop);
    const Bytes all = drain(*decoder, 4096);
    EXPECT_EQ(all.size(), 2 * tone.size());
    EXPECT_TRUE(decoder->isEnd());
    decoder->rewind();
    EXPECT_FALSE(decoder->isEnd());
    EXPECT_EQ(drain(*decoder, 1000), all);
}

// Half a sound buffer need not be whole frames: chunks that split frames give the same bytes.
TEST_F(OggDecoderTest, ChunksThatSplitFramesGiveTheSameBytes) {
    const Bytes stereo = oggFile(sine(2 * 3000, 25.0, 9000.0), 2, 11025);
    // The request is far larger than the 3000 frames of 4 bytes, which gives a reference that no
    // chunk border has split.
    const Bytes whole = drain(*sources.ogg(stereo, -1), 1 << 20);
    ASSERT_EQ(whole.size(), 4u * 3000);
    // None of these sizes is a multiple of 4. The odd ones split a sample, and 11026 leaves a
    // remainder of 2, which splits a frame between its channels.
    for (std::uint32_t chunk : {1u, 3u, 11025u, 22050u / 2 + 1}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(drain(*sources.ogg(stereo, -1), chunk), whole);
    }
}

TEST_F(OggDecoderTest, LoopPointRepeatsFromThereForEver) {
    const Bytes once = drain(*sources.ogg(file, -1), 4096);
    ASSERT_EQ(once.size(), 2 * tone.size());
    // The loop point is in milliseconds: 250 ms at 8 samples per millisecond is sample 2000, or
    // byte 4000.
    const struct Case {
        std::int32_t loopPoint;
        std::size_t loopByte;
    } cases[] = {{0, 0}, {250, 2 * 2000}, {500, 2 * 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopPoint);
        const auto decoder = sources.ogg(file, c.loopPoint);
        const std::size_t lap = once.size() - c.loopByte;
        // A looping source never ends, so the total must be given. For 250 ms a lap is 11200 -
        // 4000 = 7200 bytes, and the whole read 11200 + 3 * 7200 = 32800. The odd chunk size makes
        // reads cross the loop border in the middle of a sample.
        const Bytes played = readBytes(*decoder, once.size() + 3 * lap, 3001);
        // Stops the test on a short read, because the iterators below would otherwise run past the
        // end.
        ASSERT_EQ(played.size(), once.size() + 3 * lap);
        EXPECT_FALSE(decoder->isEnd());
        EXPECT_TRUE(std::equal(once.begin(), once.end(), played.begin()));
        for (int i = 0; i < 3; ++i) {
            const auto from = played.begin() + static_cast<std::ptrdiff_t>(once.size() + i * lap);
            EXPECT_TRUE(std::equal(once.begin() + static_cast<std::ptrdiff_t>(c.loopByte), once.end(), from))
                << "lap " << i;
        }
    }
}

TEST_F(OggDecoderTest, ADecoderThatDidNotOpenDeliversNothing) {
    auto closed = sources.stream(file);
    closed->close();
    // Covers bytes that are not Ogg, an empty file, a closed stream and a null stream. Some have
    // loop point 0, which must not turn a source without data into an endless one. As with WAV,
    // isEnd() stays false for them.
    const vx::game::SoundDecoderPtr decoders[] = {
        sources.ogg(Bytes(3000, 0x4F), 0),
        sources.ogg({}, -1),
        vx::makeShared<OggDecoder, 1>(closed, 0),
        vx::makeShared<OggDecoder, 1>(vx::SharedPtr<vx::InStream, 1>(), 0),
    };
    for (const auto& decoder : decoders) {
        EXPECT_FALSE(decoder->isOpen());
        EXPECT_FALSE(decoder->isEnd());
        EXPECT_EQ(drain(*decoder, 100).size(), 0u);
        decoder->rewind();
        EXPECT_FALSE(decoder->isEnd());
    }
}

// Each source either does not open or ends within a bounded number of reads.
TEST_F(OggDecoderTest, CorruptSourcesAndUnreachableLoopPointsEnd) {
    Bytes flipped = file;
    // The first third stays intact. After it every 97th byte is changed, and since the mask is not
    // zero, each of those bytes really differs.
    for (std::size_t i = flipped.size() / 3; i < flipped.size(); i += 97) {
        flipped[i] ^= 0xA5;
    }
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    // The tone lasts 700 ms, so 5000 lies beyond it and 700 is exactly its end. Looping to the
    // end, or within a file without samples, would give laps of no bytes, so the decoder must end
    // instead of trying again for ever.
    const struct Case {
        const char* name;
        Bytes file;
        std::int32_t loopPoint;
    } cases[] = {
        {"damaged pages", flipped, -1},
        {"damaged pages with a loop point", flipped, 100},
        {"cut in half", cut, -1},
        {"cut in half with a loop point", cut, 100},
        {"loop point beyond the end", file, 5000},
        {"loop point at the end", file, 700},
        {"no samples, loop point 0", oggFile({}, 1, rate), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoder = sources.ogg(c.file, c.loopPoint);
        // 200 reads of 1000 bytes allow 200000 bytes. A source that kept looping would use them up
        // without ending and deliver more than the 11200 bytes of one pass, failing both checks.
        const Bytes data = drain(*decoder, 1000, 200);
        EXPECT_TRUE(!decoder->isOpen() || decoder->isEnd());
        EXPECT_LE(data.size(), 2 * tone.size());
    }
}

} // namespace
