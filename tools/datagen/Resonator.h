#pragma once
// A two-pole resonator (band-pass) whose centre frequency may change from sample to sample, and
// a phase accumulator for oscillators swept in pitch.
#include <cmath>
#include <numbers>

namespace datagen {

class Resonator {
public:
    // One sample through a band of width frequency / q around frequency.
    double process(double x, double frequency, double q, int rate) {
        const double bandwidth = frequency / q;
        const double r = std::exp(-std::numbers::pi * bandwidth / rate);
        const double w = 2 * std::numbers::pi * frequency / rate;
        const double y = (1 - r) * x + 2 * r * std::cos(w) * y1_ - r * r * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double y1_ = 0;
    double y2_ = 0;
};

class Phase {
public:
    // Advances by one sample at frequency; returns the phase in cycles, 0..1.
    double step(double frequency, int rate) {
        phase_ += frequency / rate;
        phase_ -= std::floor(phase_);
        return phase_;
    }
    double sine(double frequency, int rate) { return std::sin(2 * std::numbers::pi * step(frequency, rate)); }
    double square(double frequency, int rate) { return step(frequency, rate) < 0.5 ? 1.0 : -1.0; }
    double saw(double frequency, int rate) { return 2 * step(frequency, rate) - 1; }
    double triangle(double frequency, int rate) {
        const double p = step(frequency, rate);
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }

private:
    double phase_ = 0;
};

} // namespace datagen
