#pragma once
// Voice lines: mono 22050 Hz, a vowel-formant synthesizer with a pitch contour around the
// speaker's base pitch. Syllables, vowels and contour come from the file name, so the lines of
// one random group sound different.
#include "tools/datagen/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class VoiceSynth {
public:
    static constexpr int rate = 22050;

    static std::vector<std::int16_t> render(const std::string& name, const VoiceParams& params);
};

} // namespace datagen
