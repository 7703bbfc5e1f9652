/*
 * Turns sample vectors into WAV or Ogg bytes, stores those bytes in archives and reads them back
 * through decoders as plain bytes that a test can compare. SoundSources writes one archive for
 * each stream, and its wave and Ogg decoders are both built on such a stream. The two read loops
 * work on the SoundDecoder interface and treat a read of 0 bytes as the end.
 */
#include "SoundTestSupport.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/WaveDecoder.h"
#include "tools/writers/OggWriter.h"
#include "tools/writers/WavWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace sound_test {
vx::SharedPtr<vx::InStream, 1> SoundSources::stream(const Bytes& contents) {
    // The running number gives each call its own file, sounds0.dat, then sounds1.dat, so a new
    // source does not overwrite an archive that an earlier stream reads.
    const std::string number = std::to_string(archives_++);
    const std::u16string file = u"sounds" + std::u16string(number.begin(), number.end()) + u".dat";
    const vx::ArchiveTable table(dir_.writeArchive({{u"sound", contents}}, file));
    return vx::makeShared<vx::ArcInStream, 1>(table, vx::WString(u"sound"));
}

vx::game::SoundDecoderPtr SoundSources::wave(const Bytes& contents) {
    return vx::makeShared<vx::game::WaveDecoder, 1>(stream(contents));
}

vx::game::SoundDecoderPtr SoundSources::ogg(const Bytes& contents, std::int32_t loopPoint) {
    return vx::makeShared<vx::game::OggDecoder, 1>(stream(contents), loopPoint);
}

Samples ramp(std::size_t frames) {
    Samples samples;
    for (std::size_t i = 0; i < frames; ++i) {
        // Values run from 1 to 30000 and fit 16 bits; frame 30000 gets 1 again, so samples are
        // distinct only up to that length.
        samples.push_back(static_cast<std::int16_t>(1 + i % 30000));
    }
    return samples;
}

Bytes pcmBytes(const Samples& samples) {
    return writers::WavWriter::pcm16(samples);
}

Bytes monoWav(const Samples& samples, std::uint32_t rate) {
    return writers::WavWriter::plain({1, 1, rate, 16}, pcmBytes(samples));
}

Bytes oggFile(const Samples& samples, int channels, long rate) {
    Bytes file = writers::OggWriter(channels, rate).image(samples);
    EXPECT_FALSE(file.empty());
    return file;
}

Bytes drain(vx::game::SoundDecoder& decoder, std::uint32_t chunk, int maxReads) {
    Bytes all;
    Bytes buffer(chunk);
    for (int i = 0; i < maxReads; ++i) {
        const std::uint32_t got = decoder.read(buffer.data(), chunk);
        all.insert(all.end(), buffer.begin(), buffer.begin() + got);
        if (got == 0) {
            break;
        }
    }
    return all;
}

Bytes readBytes(vx::game::SoundDecoder& decoder, std::size_t bytes, std::uint32_t chunk) {
    Bytes all(bytes);
    std::size_t done = 0;
    while (done < bytes) {
        // The last request shrinks to what is left: 10 bytes in chunks of 4 ask for 4, 4 and 2, so
        // a read cannot pass the end of the buffer.
        const auto request = static_cast<std::uint32_t>(std::min<std::size_t>(chunk, bytes - done));
        const std::uint32_t got = decoder.read(all.data() + done, request);
        if (got == 0) {
            break;
        }
        done += got;
    }
    // An early end leaves zeroed bytes past done, and they must not count as sound.
    all.resize(done);
    return all;
}

vx::game::SoundPlayer::State settle(vx::game::SoundPlayer& player) {
    player.getState();
    return player.getState();
}

std::vector<int> asInts(const Samples& samples) {
    return std::vector<int>(samples.begin(), samples.end());
}

} // namespace sound_test
