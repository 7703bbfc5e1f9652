/*
 * Renders one sound effect by evaluating a per-family formula once per output frame. The name
 * seeds a random stream that first picks a pitch factor and then supplies noise for every sample.
 * Oscillators, filter and random stream all carry state from one sample to the next, so a voice
 * serves a single sound and its samples must be taken in order, once each.
 */
#include "tools/datagen/SoundSynth.h"

#include "tools/datagen/AudioBuffer.h"
#include "tools/datagen/Random.h"
#include "tools/datagen/Resonator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {
namespace {

constexpr int rate = SoundSynth::rate;
constexpr double pi = std::numbers::pi;

// What one family makes of one sample: t in seconds, u = t / duration in 0..1.
class Voice {
public:
    Voice(SoundFamily family, Random& random) : family_(family), random_(random) {
        // Drawn before any noise, so sounds of one family differ in pitch by name. Moving this
        // draw would change every later random value too.
        pitch_ = random.range(0.8, 1.25);
    }

    double sample(double t, double u) {
        // Drawn even for families that use no noise.
        const double n = random_.range(-1, 1);
        switch (family_) {
        case SoundFamily::Swing:
            // With a pitch factor of 1 the band slides from 3500 Hz down to 940 Hz, while the half
            // sine swells from silence and returns to it.
            return res_.process(n, 3200 * pitch_ * (1 - 0.8 * u) + 300, 4, rate) * 3 * std::sin(pi * u);
        case SoundFamily::Hit:
            return n * std::exp(-t / 0.03) +
                   a_.sine(110 * pitch_ * (1 - 0.4 * u), rate) * std::exp(-t / 0.08);
        case SoundFamily::Step:
            return n * std::exp(-t / 0.008) + 0.6 * a_.sine(160 * pitch_, rate) * std::exp(-t / 0.02);
        case SoundFamily::Beep:
        case SoundFamily::MenuCursor:
            return a_.sine(family_ == SoundFamily::Beep ? 900 * pitch_ : 1500, rate) * edge(u);
        case SoundFamily::Fire:
            // About one sample in a hundred becomes a loud crackle over the fading rumble; the
            // test takes a second random draw per sample.
            return (random_.unit() < 0.01 ? n * 4 : 0) + res_.process(n, 600, 1.5, rate) * (1 - u);
        case SoundFamily::Freeze:
            return (a_.sine(2400 * pitch_, rate) + b_.sine(3300 * pitch_, rate) * std::sin(t * 60)) * 0.5 *
                   (1 - u);
        case SoundFamily::Rise:
            return a_.sine((300 + 900 * u) * pitch_, rate) * edge(u);
        case SoundFamily::Crash:
            return n * std::exp(-t / 0.25);
        case SoundFamily::Boom:
            return a_.sine(70 * pitch_ * (1 - 0.5 * u), rate) * std::exp(-t / 0.2) +
                   res_.process(n, 200, 2, rate) * 2 * std::exp(-t / 0.1);
        case SoundFamily::Metal:
            // Multiplying the two oscillators creates inharmonic sum and difference tones, which
            // sound metallic.
            return a_.square(520 * pitch_, rate) * b_.sine(1370 * pitch_, rate) * std::exp(-t / 0.09);
        case SoundFamily::Shoot:
            return a_.square((1200 - 900 * u) * pitch_, rate) * (1 - u);
        case SoundFamily::Warp:
            return a_.sine((500 + 700 * std::sin(pi * u)) * pitch_ + 40 * std::sin(t * 90), rate) * edge(u);
        case SoundFamily::Lip:
            return a_.sine((220 - 100 * u) * pitch_ + 30 * std::sin(t * 200), rate) * (1 - u);
        case SoundFamily::Coin:
            // The note changes after 30 % of the duration, 90 ms into a 300 ms coin. The phase
            // carries over, so the waveform does not jump.
            return a_.sine(u < 0.3 ? 988 : 1319, rate) * std::exp(-t / 0.12);
        case SoundFamily::Echo: {
            // Restarts the short decay every 180 ms: a 700 ms echo has four taps, each quieter
            // than the one before.
            const double tap = std::fmod(t, 0.18);
            return a_.sine(660 * pitch_, rate) * std::exp(-tap / 0.04) * std::exp(-t / 0.3);
        }
        case SoundFamily::Bubble: {
            const double cycle = std::fmod(t, 0.09) / 0.09;
            // The pitch rises over each 90 ms cycle and then drops back; the half sine is zero at
            // that moment and hides the jump.
            return a_.sine((300 + 900 * cycle) * pitch_ + 200 * b_.sine(37, rate), rate) *
                   std::sin(pi * cycle);
        }
        case SoundFamily::Noise:
            return res_.process(n, 900 + 2600 * pitch_ * u, 1.2, rate) * 2 *
                   std::exp(-t / (0.05 + 0.1 * pitch_));
        case SoundFamily::Jump:
            return a_.square((300 + 300 * u) * pitch_, rate) * edge(u) * 0.6;
        case SoundFamily::Chime:
            // The partials stand in the ratio 2:3:4, and each needs its own phase because stepping
            // one phase three times per sample would mix their pitches.
            return (a_.sine(880, rate) + 0.6 * b_.sine(1320, rate) + 0.3 * c_.sine(1760, rate)) *
                   std::exp(-t / 0.25);
        case SoundFamily::Chant:
            return (a_.saw(110 * (1 + 0.5 * u), rate) * 0.4 +
                    b_.sine(1760 + 200 * std::sin(t * 30), rate) * 0.3 * u) *
                   edge(u);
        case SoundFamily::MenuEnter:
            return a_.sine(u < 0.5 ? 800 : 1200, rate) * edge(u);
        case SoundFamily::MenuCancel:
            return a_.sine(u < 0.5 ? 1000 : 600, rate) * edge(u);
        case SoundFamily::MenuNg:
            return a_.square(150, rate) * 0.7 * edge(u);
        case SoundFamily::Paper:
            return res_.process(n, 4000 - 1500 * u, 2, rate) * 3 * std::sin(pi * u);
        }
        return 0;
    }

private:
    // A click-free envelope: 5 % fade in, 20 % fade out.
    static double edge(double u) { return std::min({1.0, u / 0.05, (1 - u) / 0.2}); }

    SoundFamily family_;
    // Borrowed from render, which must keep the stream alive as long as the voice.
    Random& random_;
    double pitch_ = 1;
    Phase a_, b_, c_;
    Resonator res_;
};

} // namespace

std::vector<std::int16_t> SoundSynth::render(const std::string& name, const WaveParams& params) {
    Random random(name);
    // Widening before the multiplication avoids int overflow, and the division truncates: 250 ms
    // gives 5512 frames. With zero frames the loop never runs, so u is never divided by zero.
    const std::size_t frames = static_cast<std::size_t>(params.milliseconds) * rate / 1000;
    AudioBuffer buffer(rate, 1, frames);
    Voice voice(params.family, random);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        buffer.add(i, 0, voice.sample(t, static_cast<double>(i) / frames));
    }
    return buffer.toPcm16(0.5);
}

} // namespace datagen
