// The generated sounds through the engine's own decoders, read from the
// generated archive.
#include "tests/support/TempDir.h"
#include "tests/tools/datagen/TestReaders.h"

#include "engine/core/ArcInStream.h"
#include "engine/core/ArchiveTable.h"
#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "engine/game/WaveDecoder.h"

#include <gtest/gtest.h>

namespace datagen::test {
namespace {

// Reads the whole source; a looping source stops after limit bytes.
std::uint64_t drain(vx::game::SoundDecoder &decoder, std::uint64_t limit) {
  // One second of 22050 Hz 16-bit mono, or a quarter of a second of 44100 Hz 16-bit stereo.
  std::vector<char> buffer(44100);
  std::uint64_t total = 0;
  // The limit is tested before each read, so the total may pass it by almost a whole buffer;
  // callers compare with "at least" when they expect to reach it.
  while (!decoder.isEnd() && total < limit) {
    const std::uint32_t n =
        decoder.read(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    // A read of nothing before the end would otherwise repeat forever. Callers check isEnd()
    // themselves to tell this exit from a real end.
    if (n == 0) {
      break;
    }
    total += n;
  }
  return total;
}

TEST(EngineDecoders, EverySoundPlaysThroughTheGamesDecoders) {
  vx::test::TempDir dir;
  // The streams below are given this table explicitly. It is declared after the temporary
  // directory, so it is destroyed before it.
  const vx::ArchiveTable table(
      dir.writeFile(u"data.dat", Generator::archive(generatedData())));
  for (const Asset &asset : manifest()) {
    const vx::WString name(asset.name.begin(), asset.name.end());
    if (std::holds_alternative<WaveParams>(asset.params)) {
      vx::game::WaveDecoder decoder(
          vx::makeShared<vx::ArcInStream, 1>(table, name));
      vx::game::WaveFormat format;
      decoder.readFormat(format);
      // Uncompressed mono: 22050 samples of 2 bytes make 44100 bytes a second.
      EXPECT_EQ(format, (vx::game::WaveFormat{1, 1, 22050, 44100, 2, 16, 0}))
          << asset.name;
      // The 16 MiB bound is about 380 seconds of this format; a decoder that never ends fails the
      // next check instead of hanging the test.
      const std::uint64_t bytes = drain(decoder, 1u << 24);
      EXPECT_TRUE(decoder.isEnd()) << asset.name;
      // The 44 bytes taken off are the headers before the samples, so the decoder must deliver
      // each remaining byte and nothing more.
      EXPECT_EQ(bytes, bytesOf(asset.name).size() - 44) << asset.name;
    } else if (const auto *music = std::get_if<MusicParams>(&asset.params)) {
      // With its loop point the track never ends: it plays on past its own
      // length.
      vx::game::OggDecoder decoder(
          vx::makeShared<vx::ArcInStream, 1>(table, name), music->loopMs);
      ASSERT_TRUE(decoder.isOpen()) << asset.name;
      // Twice the track in bytes, at 4 bytes per stereo frame: 10000 ms gives 882000 frames, or
      // 3528000 bytes. The 2ull keeps the product in 64 bits.
      const std::uint64_t twice = 2ull * music->lengthMs * 44100 / 1000 * 4;
      EXPECT_GE(drain(decoder, twice), twice) << asset.name;
      EXPECT_FALSE(decoder.isEnd()) << asset.name;
    } else if (std::holds_alternative<VoiceParams>(asset.params)) {
      // Without a loop point the voice must run out, which the isEnd() check below relies on.
      vx::game::OggDecoder decoder(
          vx::makeShared<vx::ArcInStream, 1>(table, name),
          vx::game::OggDecoder::noLoop);
      ASSERT_TRUE(decoder.isOpen()) << asset.name;
      vx::game::WaveFormat format;
      decoder.readFormat(format);
      EXPECT_EQ(format.channels, 1) << asset.name;
      EXPECT_EQ(format.samplesPerSec, 22050u) << asset.name;
      EXPECT_GT(drain(decoder, 1u << 24), 0u) << asset.name;
      EXPECT_TRUE(decoder.isEnd()) << asset.name;
    }
  }
}

} // namespace
} // namespace datagen::test
