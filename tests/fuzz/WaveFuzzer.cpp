// The WAV decoder over any file, read to its end as a sound player reads it.
#include "engine/core/MakeShared.h"
#include "engine/game/WaveDecoder.h"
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
        vx::game::WaveDecoder decoder(vx::makeShared<vx::fuzz::MemoryInStream, 1>(input.file));
        const std::uint64_t produced = vx::fuzz::drainDecoder(decoder, input);
        // Samples come straight from the file, read once more after a rewind at the end.
        vx::fuzz::check(produced <= 2 * input.file.size(), "a wave source gives no more than its file holds");
    });
    return 0;
}
