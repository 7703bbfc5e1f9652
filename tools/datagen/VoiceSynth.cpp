/*
 * Builds a voice line sample by sample: a sawtooth at the current pitch runs through two
 * resonators tuned to the syllable's vowel, and a burst of filtered noise can open the syllable.
 * The syllables and the pitch shape are drawn before the loop, from the same random stream that
 * later feeds the noise. The oscillator and resonators live outside the loop because they carry
 * their state from frame to frame.
 */
#include "tools/datagen/VoiceSynth.h"

#include "tools/datagen/AudioBuffer.h"
#include "tools/datagen/Random.h"
#include "tools/datagen/Resonator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {
namespace {

struct Vowel {
    double f1, f2;
};

// a, i, u, e, o
constexpr Vowel vowels[] = {{800, 1200}, {300, 2300}, {350, 1300}, {500, 1900}, {500, 900}};

struct Syllable {
    Vowel vowel;
    bool consonant;
};

// Pitch factor over the line: rising, falling or arched.
double contour(int kind, double u) {
    switch (kind) {
    case 0:
        return 0.9 + 0.25 * u;
    case 1:
        return 1.15 - 0.3 * u;
    default:
        return 0.95 + 0.25 * std::sin(std::numbers::pi * u);
    }
}

} // namespace

std::vector<std::int16_t> VoiceSynth::render(const std::string& name, const VoiceParams& params) {
    Random random(name);
    const std::size_t frames = static_cast<std::size_t>(params.milliseconds) * rate / 1000;
    // A line of 1000 ms gets 5 syllables of 200 ms each; below 340 ms the minimum of two applies.
    const int count = std::max(2, params.milliseconds / 170);
    std::vector<Syllable> syllables;
    for (int i = 0; i < count; ++i) {
        syllables.push_back({vowels[random.between(0, 4)], random.unit() < 0.6});
    }
    const int shape = random.between(0, 2);
    AudioBuffer buffer(rate, 1, frames);
    Phase glottis;
    Resonator formant1, formant2, hiss;
    for (std::size_t i = 0; i < frames; ++i) {
        const double u = static_cast<double>(i) / frames;
        const double t = static_cast<double>(i) / rate;
        const double position = u * count;
        // The index is capped in case rounding brings position up to count.
        const Syllable& s =
            syllables[std::min<std::size_t>(static_cast<std::size_t>(position), syllables.size() - 1)];
        const double p = position - std::floor(position);
        const double f0 =
            params.baseHz * contour(shape, u) * (1 + 0.03 * std::sin(2 * std::numbers::pi * 5 * t));
        const double source = glottis.saw(f0, rate);
        double v = formant1.process(source, s.vowel.f1, 6, rate) +
                   0.7 * formant2.process(source, s.vowel.f2, 8, rate);
        // The vowel is silent for the first tenth of a syllable, peaks at p = 0.55 and is back at
        // about zero at the end, so the formants jump while nothing is heard.
        v *= std::sqrt(std::max(0.0, std::sin(std::numbers::pi * std::clamp((p - 0.1) / 0.9, 0.0, 1.0))));
        // Added after the vowel's envelope, which would mute it. It fades out by p = 0.12, just
        // after the vowel sets in.
        if (s.consonant && p < 0.12) {
            v += hiss.process(random.range(-1, 1), 3500, 1.5, rate) * 2 * (1 - p / 0.12);
        }
        // The last 5% of the line fades out: at u = 0.98 the factor is 0.4.
        buffer.add(i, 0, v * std::min(1.0, (1 - u) / 0.05));
    }
    return buffer.toPcm16(0.5);
}

} // namespace datagen
