/*
 * Steps a 64-bit state by a fixed odd constant and scales the mixed result to floats.
 */
#include "platform/fx/runtime/ParticleRandom.h"

namespace platform::fx {

// The cast through 32 unsigned bits keeps a negative seed from sign-extending: -1 becomes
// 4294967295.
ParticleRandom::ParticleRandom(std::int32_t seed)
    : state_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 0x9E3779B97F4A7C15ull + 1) {}

// splitmix64: well mixed output from consecutive states.
std::uint64_t ParticleRandom::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float ParticleRandom::unit() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
    // 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float ParticleRandom::between(float low, float high) {
    return low + (high - low) * unit();
}

float ParticleRandom::around(float spread) {
    return between(-spread, spread);
}

} // namespace platform::fx
