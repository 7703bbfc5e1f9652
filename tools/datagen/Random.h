#pragma once
// Per-entry random streams: each entry draws from its own generator seeded from its name, so the
// output does not depend on the order or the number of entries made.
#include <cstdint>
#include <string_view>

namespace datagen {

// FNV-1a, 64 bits.
std::uint64_t nameHash(std::string_view name);

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    explicit Random(std::string_view name) : state_(nameHash(name)) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double unit();
    // Uniform in [low, high).
    double range(double low, double high) { return low + (high - low) * unit(); }
    // Uniform integer in [low, high].
    int between(int low, int high);

private:
    std::uint64_t state_;
};

} // namespace datagen
