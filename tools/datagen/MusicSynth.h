#pragma once
// Music tracks: stereo 44100 Hz from a small step sequencer (pads, arpeggio, bass, drums), one key
// and tempo per track. The bar grid is anchored at the loop point: the intro runs up to it (pads
// and arpeggio only), the body from the loop point to the end is whole bars, so the jump from the
// end back to the loop point lands on a bar start; a cymbal marks the loop point.
#include "tools/datagen/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class MusicSynth {
public:
    static constexpr int rate = 44100;

    // Frames of one sixteenth note, of the intro and of the whole track.
    static std::size_t stepFrames(const MusicParams& params);
    static std::size_t loopFrames(const MusicParams& params);
    static std::size_t totalFrames(const MusicParams& params);

    // Interleaved stereo samples; the drums' noise is seeded from the track's name.
    static std::vector<std::int16_t> render(const std::string& name, const MusicParams& params);
};

} // namespace datagen
