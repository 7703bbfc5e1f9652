/*
 * Plays a decoder as the option byte says: asks the format, rewinds, then reads pieces of one
 * fixed size until a short read or a bound. check() aborts the run on a broken promise, and
 * rewind() tests its own after each call.
 */
#include "tests/fuzz/support/DrainDecoder.h"

#include "tests/fuzz/support/Check.h"

#include <vector>

namespace vx::fuzz {
namespace {

void rewind(game::SoundDecoder& decoder) {
    decoder.rewind();
    check(!decoder.isOpen() || !decoder.isEnd(), "a rewound open decoder has not ended");
}

} // namespace

std::uint64_t drainDecoder(game::SoundDecoder& decoder, const DecoderInput& input) {
    if ((input.options & DecoderInput::askFormat) != 0 && decoder.isOpen()) {
        game::WaveFormat format;
        decoder.readFormat(format);
    }
    if ((input.options & DecoderInput::rewindFirst) != 0) {
        rewind(decoder);
    }
    const std::uint32_t piece = input.pieceBytes();
    std::vector<std::uint8_t> buffer(piece);
    bool rewound = false;
    std::uint64_t produced = 0;
    for (int reads = 0; reads < maxReads && produced < maxDecodedBytes; ++reads) {
        const std::uint32_t got = decoder.read(buffer.data(), piece);
        check(got <= piece, "a read delivers at most what was asked");
        produced += got;
        if (got == piece) {
            continue;
        }
        check(decoder.isEnd() || !decoder.isOpen(), "a short read is the end of the source");
        // Reads once more past the end, to catch a decoder that reports its end and then delivers
        // again.
        check(decoder.read(buffer.data(), piece) == 0, "an ended source delivers nothing");
        // The flag allows one rewind here, so a second short read leaves the loop.
        if ((input.options & DecoderInput::rewindAtEnd) == 0 || rewound) {
            break;
        }
        rewind(decoder);
        rewound = true;
    }
    return produced;
}

} // namespace vx::fuzz
