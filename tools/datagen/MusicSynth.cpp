/*
 * Renders a track by walking sixteenth-note steps on a grid whose step 0 is the loop point, so
 * negative steps form the intro. Each step finds its bar and chord, then hands notes to a renderer
 * that runs a fresh oscillator and filter per note and pans the result into one buffer. The length
 * helpers and the render loop share the same rounded step, which makes the last step end exactly
 * where the buffer does. Noise comes from one stream seeded by the track name, so the order of
 * play calls affects how the drums sound.
 */
#include "tools/datagen/MusicSynth.h"

#include "tools/datagen/AudioBuffer.h"
#include "tools/datagen/Random.h"
#include "tools/datagen/Resonator.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr int rate = MusicSynth::rate;
constexpr int stepsPerBar = 16;

struct Chord {
    int root; // semitones above the key
    bool minor;
};

// One chord per bar, repeating every four bars; both tables need exactly four entries because
// render wraps the bar number modulo 4.
constexpr Chord majorProgression[] = {{0, false}, {7, false}, {9, true}, {5, false}};
constexpr Chord minorProgression[] = {{0, true}, {8, false}, {3, false}, {10, false}};

double frequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

enum class Timbre { Pad, Pluck, Bass, Kick, Snare, Hat, Cymbal };

struct Note {
    Timbre timbre;
    // Read only by the pad, pluck and bass; the drums and the cymbal set their own frequencies, so
    // render passes 0 for them.
    double hz;
    std::size_t length; // frames
    double pan;
    double level;
};

// Rounds toward minus infinity for positive b, where plain division rounds toward zero. Step -1
// thus falls in bar -1 as its step 15, not in bar 0.
long long floorDiv(long long a, long long b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

class Renderer {
public:
    Renderer(AudioBuffer& buffer, const std::string& name) : buffer_(buffer), random_(name) {}

    void play(long long start, const Note& note) {
        Phase phase;
        Resonator filter;
        const double seconds = static_cast<double>(note.length) / rate;
        for (std::size_t i = 0; i < note.length; ++i) {
            const long long frame = start + static_cast<long long>(i);
            // An intro note may begin before frame 0. Its early frames are skipped without
            // advancing the oscillator, while t still counts from the note's true start, so the
            // envelope stays on the grid.
            if (frame < 0) {
                continue;
            }
            if (static_cast<std::size_t>(frame) >= buffer_.frames()) {
                break;
            }
            const double t = static_cast<double>(i) / rate;
            const double v = sample(note, phase, filter, t, seconds);
            buffer_.addPanned(static_cast<std::size_t>(frame), v * note.level, note.pan);
        }
    }

private:
    double sample(const Note& n, Phase& phase, Resonator& filter, double t, double seconds) {
        // Fades out over the note's last 50 ms, so that a cut-off tail does not click.
        const double release = std::min(1.0, (seconds - t) / 0.05);
        switch (n.timbre) {
        case Timbre::Pad:
            return phase.sine(n.hz, rate) * std::min(1.0, t / 0.15) * release;
        case Timbre::Pluck:
            return phase.triangle(n.hz, rate) * std::exp(-t / 0.12) * release;
        case Timbre::Bass:
            return filter.process(phase.saw(n.hz, rate), n.hz * 3, 1.5, rate) * 3 * std::exp(-t / 0.3) *
                   release;
        case Timbre::Kick:
            // The pitch drops from 130 Hz towards 40 Hz within a few hundredths of a second.
            return phase.sine(40 + 90 * std::exp(-t / 0.03), rate) * std::exp(-t / 0.12);
        case Timbre::Snare:
            return filter.process(random_.range(-1, 1), 1800, 1.2, rate) * 3 * std::exp(-t / 0.06);
        case Timbre::Hat:
            return filter.process(random_.range(-1, 1), 8000, 2, rate) * 2 * std::exp(-t / 0.015);
        case Timbre::Cymbal:
            return filter.process(random_.range(-1, 1), 6500, 0.8, rate) * 2 * std::exp(-t / 0.45) * release;
        }
        return 0;
    }

    AudioBuffer& buffer_;
    Random random_;
};

} // namespace

std::size_t MusicSynth::stepFrames(const MusicParams& params) {
    return static_cast<std::size_t>(std::lround(rate * 15.0 / params.tempo));
}

std::size_t MusicSynth::loopFrames(const MusicParams& params) {
    return static_cast<std::size_t>(std::lround(params.loopMs * (rate / 1000.0)));
}

// Rounds the body to whole bars, at least one. With loopMs 17470, lengthMs 24000 and tempo 120, a
// step is 5513 frames and a bar 88208; the body of 287973 frames is 3.26 bars and becomes 3,
// giving 770427 + 264624 = 1035051 frames.
std::size_t MusicSynth::totalFrames(const MusicParams& params) {
    const std::size_t bar = stepFrames(params) * stepsPerBar;
    const double bodyFrames = (params.lengthMs - params.loopMs) * (rate / 1000.0);
    const std::size_t bars =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(bodyFrames / bar)));
    return loopFrames(params) + bars * bar;
}

std::vector<std::int16_t> MusicSynth::render(const std::string& name, const MusicParams& params) {
    const std::size_t step = stepFrames(params);
    const long long loop = static_cast<long long>(loopFrames(params));
    AudioBuffer buffer(rate, 2, totalFrames(params));
    Renderer renderer(buffer, name);
    const Chord* progression = params.minor ? minorProgression : majorProgression;
    const long long stepLength = static_cast<long long>(step);
    // Rounding down covers a partial first step: a loop at 770427 with steps of 5513 gives -140,
    // which starts at frame -1393.
    const long long first = floorDiv(-loop, stepLength);
    const long long last = (static_cast<long long>(buffer.frames()) - loop) / stepLength;
    for (long long s = first; s < last; ++s) {
        const long long start = loop + s * stepLength;
        const long long bar = floorDiv(s, stepsPerBar);
        const int inBar = static_cast<int>(s - bar * stepsPerBar);
        // Adding 4 keeps the index non-negative in the intro: bar -1 takes chord 3, which leads
        // into chord 0 at the loop point.
        const Chord chord = progression[((bar % 4) + 4) % 4];
        const int root = params.rootNote + chord.root;
        const int tones[4] = {0, chord.minor ? 3 : 4, 7, 12};
        const bool body = s >= 0;
        if (inBar == 0) {
            for (int k = 0; k < 3; ++k) {
                renderer.play(start, {Timbre::Pad, frequency(root + 12 + tones[k]), step * stepsPerBar,
                                      (k - 1) * 0.4, 0.12});
            }
        }
        if (inBar % 2 == 0) {
            // Climbs root, third, fifth and octave twice per bar, alternating between the two
            // sides.
            renderer.play(start, {Timbre::Pluck, frequency(root + 24 + tones[(inBar / 2) % 4]), step * 2,
                                  inBar % 4 == 0 ? 0.4 : -0.4, 0.25});
        }
        if (!body) {
            continue;
        }
        if (inBar == 0 || inBar == 6 || inBar == 8 || inBar == 14) {
            renderer.play(start, {Timbre::Bass, frequency(root - 12), step * 2, 0, 0.35});
        }
        if (inBar == 0 || inBar == 8) {
            renderer.play(start, {Timbre::Kick, 0, step * 3, 0, 0.6});
        }
        if (inBar == 4 || inBar == 12) {
            renderer.play(start, {Timbre::Snare, 0, step * 2, 0.1, 0.3});
        }
        if (inBar % 2 == 1) {
            renderer.play(start, {Timbre::Hat, 0, step, -0.2, 0.15});
        }
    }
    // The mark at the loop point, heard on every pass through it.
    renderer.play(loop, {Timbre::Cymbal, 0, static_cast<std::size_t>(rate), 0, 0.6});
    return buffer.toPcm16(0.6);
}

} // namespace datagen
