#pragma once
// Particle effects ".efk" in the project's placeholder format "VXFX 1": ASCII text, one
// "key value" pair per line, LF line ends, keys in this order:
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
// The effect names no texture: the runtime draws untextured procedural quads.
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

class EffectWriter {
public:
    static std::vector<std::uint8_t> write(const EffectDescription& effect);
};

} // namespace writers
