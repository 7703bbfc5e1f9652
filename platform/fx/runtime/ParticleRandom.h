#pragma once
// The random numbers of one instance: a small generator seeded from the instance's handle, so a
// run replays exactly and two instances of one effect differ.
#include <cstdint>

namespace platform::fx {

class ParticleRandom {
public:
    explicit ParticleRandom(std::int32_t seed);

    // Uniform in [0, 1).
    float unit();
    // Uniform in [low, high).
    float between(float low, float high);
    // Uniform in [-spread, spread).
    float around(float spread);

private:
    std::uint64_t next();

    std::uint64_t state_;
};

} // namespace platform::fx
