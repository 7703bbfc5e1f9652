#pragma once
// Particle effects ".efk" for the sample data and test fixtures.
//
// EffectFile is the particle runtime's own format "vxfx 1" (platform/fx/EffectFormat.md): the
// writer gives every key of every emitter, floats in their shortest exact form, so a file reads
// back to exactly the values written.
//
// EffectDescription is the generator's earlier stand-in "VXFX 1", ASCII text, one "key value"
// pair per line, LF line ends, keys in this order:
//
//   VXFX 1                 format name and version (first line, always)
//   duration <frames>      frames until the instance ends; 0 = loops until stopped
//   shape <name>           burst | ring | glow | pillar | beam | trail | arrow | marker | fog | text
//   colour <r> <g> <b> <a> 0..255 each
//   size <pixels>          world pixels at scale 1
//   count <n>              particles
//   speed <pixels/frame>
//   blend <mode>           add | alpha
//   label <text>           optional, no blanks; text for the debug renderer
//
// The runtime does not read it as its format and plays the placeholder burst for it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace writers {

struct EffectDescription {
    int duration = 30;
    std::string shape = "burst";
    std::uint8_t colour[4] = {255, 255, 255, 255};
    int size = 48;
    int count = 12;
    int speed = 4;
    std::string blend = "add";
    std::string label;
};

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
    static std::vector<std::uint8_t> write(const EffectDescription& effect);
};

} // namespace writers
