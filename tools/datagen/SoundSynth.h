#pragma once
// Sound effects: 16-bit mono PCM at 22050 Hz peaking at -6 dBFS, synthesized by the family the
// file's stem belongs to; pitch and small variations come from the entry's own random stream.
#include "tools/datagen/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class SoundSynth {
public:
    static constexpr int rate = 22050;

    static std::vector<std::int16_t> render(const std::string& name, const WaveParams& params);
};

} // namespace datagen
