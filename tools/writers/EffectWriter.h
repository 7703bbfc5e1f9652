#pragma once
// Particle effects ".efk" for the sample data and test fixtures.
//
// EffectFile is the particle runtime's own format "vxfx 1" (platform/fx/EffectFormat.md): the
// writer gives every key of every emitter, floats in their shortest exact form, so a file reads
// back to exactly the values written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace writers {

// One emitter of a "vxfx 1" file; the fields are the keys of the format.
struct EmitterBlock {
    std::string shape = "sprite"; // sprite | ribbon | ring
    std::string texture;          // relative to the effect's folder; empty: untextured
    int blend = 0;                // 0 alpha, 1 additive, 2 premultiplied, 3 multiply
    int firstFrame = 0;           // emission window, frames of the instance
    int lastFrame = 0;            // -1: open
    int burst = 0;
    float rate = 0.0f;
    float lifeMin = 30.0f;
    float lifeMax = 30.0f;
    std::array<float, 3> position{};
    std::array<float, 3> positionSpread{};
    std::array<float, 3> velocity{};
    std::array<float, 3> velocitySpread{};
    std::array<float, 3> acceleration{};
    float sizeStart = 16.0f;
    float sizeEnd = 16.0f;
    float spinMin = 0.0f; // degrees per frame
    float spinMax = 0.0f;
    std::uint32_t colorStart = 0xFFFFFFFFu; // ARGB
    std::uint32_t colorEnd = 0xFFFFFFFFu;
    int columns = 1;
    int rows = 1;
    int framesPerCell = 1;
    int ringSegments = 16;
    float ringInner = 0.5f;
};

struct EffectFile {
    bool loop = false;
    std::vector<EmitterBlock> emitters;
};

class EffectWriter {
public:
    static std::vector<std::uint8_t> write(const EffectFile& effect);
};

} // namespace writers
