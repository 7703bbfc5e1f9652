#pragma once
// Sources, decoders and a stepped sound device for the sound tests.
#include "engine/core/InStream.h"
#include "engine/game/SoundDecoder.h"
#include "engine/game/SoundPlayer.h"
#include "platform/snd/test/StepMixer.h"
#include "tests/support/SoundSamples.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sound_test {

using vx::test::Bytes;
using vx::test::left16;
using vx::test::sine;
using Samples = std::vector<std::int16_t>;

// Every source lives as the one entry of an archive of its own and is read through an archive
// stream, as the game reads its sounds.
class SoundSources {
public:
    vx::SharedPtr<vx::InStream, 1> stream(const Bytes& contents);
    vx::game::SoundDecoderPtr wave(const Bytes& contents);
    vx::game::SoundDecoderPtr ogg(const Bytes& contents, std::int32_t loopPoint);

private:
    vx::test::TempDir dir_;
    int archives_ = 0;
};

// Distinct non-zero samples, so a sample that is played twice or skipped shows.
Samples ramp(std::size_t frames);
// A plain 16-bit mono WAV file.
Bytes monoWav(const Samples& samples, std::uint32_t rate);
Bytes pcmBytes(const Samples& samples);
// An Ogg Vorbis file of 16-bit samples.
Bytes oggFile(const Samples& samples, int channels, long rate);

// Everything the decoder gives in reads of chunk bytes, stopping at the first empty read or after
// maxReads reads, so a source that never ends cannot hang the test.
Bytes drain(vx::game::SoundDecoder& decoder, std::uint32_t chunk, int maxReads = 100000);
// The first bytes of a source, read in chunks of chunk bytes.
Bytes readBytes(vx::game::SoundDecoder& decoder, std::size_t bytes, std::uint32_t chunk);

// A device whose buffers move only when the test mixes them.
struct SteppedDevice {
    std::shared_ptr<platform::snd::StepMixer> mixer = platform::snd::StepMixer::create();
    vx::game::SoundDevicePtr device = vx::game::detail::shareSoundObject(mixer->createDevice());
};

// Asks twice: the second answer comes after the refill that followed the last notification, so
// the player is at rest until the test mixes again.
vx::game::SoundPlayer::State settle(vx::game::SoundPlayer& player);

std::vector<int> asInts(const Samples& samples);

} // namespace sound_test
