/*
 * Makes the seeds of the sound decoders, each an option byte followed by a WAV or Ogg file, the
 * layout that DecoderInput::of() takes apart again. add() stores one copy of a file per option
 * byte, so the same sound is read in several ways. Both seed functions take their samples from
 * sine() and mix playable files with damaged and empty ones.
 */
#include "tests/fuzz/seeds/Seeds.h"
#include "tests/fuzz/support/DecoderInput.h"
#include "tools/writers/OggWriter.h"
#include "tools/writers/WavWriter.h"

#include <cmath>
#include <initializer_list>

namespace fuzz_seeds {
namespace {

using vx::fuzz::DecoderInput;
using writers::WavWriter;

// Puts an index from 0 to 3 in the top two bits: loop(2) is 2 << 6 = 128, which leaves the lower
// six for the other options.
constexpr std::uint8_t loop(int index) {
    return static_cast<std::uint8_t>(index << DecoderInput::loopShift);
}

// The file behind each of the option bytes.
void add(Seeds& seeds, const Bytes& file, std::initializer_list<std::uint8_t> options) {
    for (std::uint8_t option : options) {
        Bytes seed{option};
        seed.insert(seed.end(), file.begin(), file.end());
        seeds.push_back(std::move(seed));
    }
}

// The count is per channel; the interleaved values follow one running curve, so neighbouring
// channels differ by a step.
std::vector<std::int16_t> sine(std::size_t samples, int channels) {
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < samples * static_cast<std::size_t>(channels); ++i) {
        out.push_back(static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(i))));
    }
    return out;
}

} // namespace

Seeds waveSeeds() {
    const writers::WavFormat mono16{1, 1, 8000, 16};
    const Bytes pcm = WavWriter::pcm16(sine(200, 1));
    const Bytes odd(3, 0x5A);
    Seeds seeds;
    add(seeds, WavWriter(mono16).fmt().data(pcm).image(),
        {3, 0 | DecoderInput::askFormat, 5 | DecoderInput::rewindAtEnd});
    add(seeds,
        WavWriter(mono16).chunk("LIST", Bytes(10, 'l')).fmt().chunk("fact", Bytes(4, 0)).data(pcm).image(),
        {4 | DecoderInput::rewindFirst});
    add(seeds, WavWriter(mono16).fmt(18).data(pcm).image(), {6});
    add(seeds, WavWriter(mono16).fmt(20).data(pcm).image(), {2});
    add(seeds, WavWriter({0xFFFE, 2, 44100, 16}).fmt(40).data(pcm).image(), {7 | DecoderInput::askFormat});
    // 77 bytes end in half a frame, since 8-bit stereo takes two bytes per frame.
    add(seeds, WavWriter({1, 2, 11025, 8}).fmt().data(Bytes(77, 0x90)).image(), {1});
    add(seeds, WavWriter(mono16).fmt().chunk("junk", odd).data(pcm).image(), {4});
    add(seeds, WavWriter(mono16).padOddChunks(false).fmt().chunk("junk", odd).data(pcm).image(), {4});
    add(seeds, WavWriter(mono16).fmt().data(pcm).statedSize(0xFFFFFFF0).image(), {5}); // cut file
    add(seeds, WavWriter(mono16).fmt().statedSize(0x7FFFFFFF).data(pcm).image(), {5});
    add(seeds, WavWriter(mono16).fmt().data({}).image(), {3 | DecoderInput::rewindAtEnd});
    add(seeds, WavWriter(mono16).fmt().image(), {3});             // no "data"
    add(seeds, WavWriter(mono16).data(pcm).image(), {3});         // no "fmt "
    add(seeds, WavWriter(mono16).fmt(12).data(pcm).image(), {3}); // "fmt " cut short
    // The seed is the option byte alone, so the decoder gets an empty file.
    add(seeds, {}, {0});
    return seeds;
}

Seeds oggSeeds() {
    Seeds seeds;
    const Bytes mono = writers::OggWriter(1, 8000).image(sine(2400, 1));
    // 2400 samples at 8000 Hz last 300 ms, so the loop points 0 and 10 ms lie inside the sound and
    // 17470 ms far past its end.
    add(seeds, mono, {loop(0) | 5, loop(1) | 4, loop(2) | 0, loop(3) | 6 | DecoderInput::rewindAtEnd});
    add(seeds, writers::OggWriter(2, 22050).quality(-0.1f).image(sine(2000, 2)),
        {loop(0) | 3 | DecoderInput::rewindFirst, loop(1) | 7});
    add(seeds, writers::OggWriter(1, 8000).comment("TITLE", "fuzz").image({}), {loop(0) | 4, loop(1) | 4});
    add(seeds, Bytes(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(mono.size() / 2)),
        {loop(0) | 5, loop(2) | 5}); // cut in the middle
    add(seeds, {}, {0});
    return seeds;
}

} // namespace fuzz_seeds
