#include "tools/writers/EffectWriter.h"

#include <cassert>

namespace writers {

std::vector<std::uint8_t> EffectWriter::write(const EffectDescription& e) {
    assert(e.duration >= 0);
    assert(e.label.find_first_of(" \n") == std::string::npos);
    std::string text = "VXFX 1\n";
    text += "duration " + std::to_string(e.duration) + "\n";
    text += "shape " + e.shape + "\n";
    text += "colour";
    for (std::uint8_t channel : e.colour) {
        text += " " + std::to_string(channel);
    }
    text += "\n";
    text += "size " + std::to_string(e.size) + "\n";
    text += "count " + std::to_string(e.count) + "\n";
    text += "speed " + std::to_string(e.speed) + "\n";
    text += "blend " + e.blend + "\n";
    if (!e.label.empty()) {
        text += "label " + e.label + "\n";
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace writers
