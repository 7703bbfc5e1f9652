// The Ogg Vorbis decoder over any file, read to its end (or, with a loop point, to a bound) as a
// sound player reads it.
#include "engine/core/MakeShared.h"
#include "engine/game/OggDecoder.h"
#include "tests/fuzz/support/Check.h"
#include "tests/fuzz/support/DecoderInput.h"
#include "tests/fuzz/support/DrainDecoder.h"
#include "tests/fuzz/support/Guarded.h"
#include "tests/fuzz/support/MemoryInStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vx::fuzz::DecoderInput input = vx::fuzz::DecoderInput::of(data, size);
    vx::fuzz::guarded([&] {
        vx::game::OggDecoder decoder(vx::makeShared<vx::fuzz::MemoryInStream, 1>(input.file),
                                     input.loopPoint());
        if (decoder.isOpen()) {
            vx::game::WaveFormat format;
            decoder.readFormat(format);
            vx::fuzz::check(format.channels > 0 && format.blockAlign == 2 * format.channels,
                            "an open source delivers whole 16-bit frames");
        }
        vx::fuzz::drainDecoder(decoder, input);
    });
    return 0;
}
