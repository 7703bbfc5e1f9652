/*
 * Renders a particle effect as lines of text: a version line, the loop flag, then a block from
 * "emitter" to "end" for each emitter. Small helpers turn floats, vectors, shapes and colours into
 * tokens, and write() returns the joined text as bytes without a terminating NUL.
 */
#include "tools/writers/EffectWriter.h"

#include <cassert>
#include <charconv>
#include <cstdio>

namespace writers {
namespace {

// Without a precision, to_chars gives the shortest text that parses back to the same float,
// whatever the locale: 0.1f becomes "0.1". The buffer is large enough for any float, so the error
// code is not consulted.
std::string number(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string triple(const glm::vec3& v) {
    return number(v[0]) + " " + number(v[1]) + " " + number(v[2]);
}

// The enum value is an index into the name table, so both must keep the same order.
std::string shapeName(platform::fx::EmitterShape shape) {
    const auto index = static_cast<std::size_t>(shape);
    assert(index < platform::fx::emitterShapeNames.size());
    return std::string(platform::fx::emitterShapeNames[index]);
}

// Eight digits and the NUL fill the buffer exactly; padding keeps leading zeros, as in "00FF8000".
std::string argb(std::uint32_t color) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", color);
    return text;
}

std::string emitterText(const EmitterBlock& e) {
    // The name is written without quotes, so a blank or line break inside it would split the
    // token.
    assert(e.texture.find_first_of(" \t\n#") == std::string::npos);
    std::string text = "emitter " + shapeName(e.shape) + "\n";
    if (!e.texture.empty()) {
        text += "  texture " + e.texture + "\n";
    }
    text += "  blend " + std::to_string(e.blend) + "\n";
    text += "  frames " + std::to_string(e.firstFrame) + " " + std::to_string(e.lastFrame) + "\n";
    text += "  burst " + std::to_string(e.burst) + "\n";
    text += "  rate " + number(e.rate) + "\n";
    text += "  life " + number(e.lifeMin) + " " + number(e.lifeMax) + "\n";
    text += "  position " + triple(e.position) + " spread " + triple(e.positionSpread) + "\n";
    text += "  velocity " + triple(e.velocity) + " spread " + triple(e.velocitySpread) + "\n";
    text += "  accel " + triple(e.acceleration) + "\n";
    text += "  size " + number(e.sizeStart) + " " + number(e.sizeEnd) + "\n";
    text += "  spin " + number(e.spinMin) + " " + number(e.spinMax) + "\n";
    text += "  color " + argb(e.colorStart) + " " + argb(e.colorEnd) + "\n";
    text += "  flipbook " + std::to_string(e.columns) + " " + std::to_string(e.rows) + " " +
            std::to_string(e.framesPerCell) + "\n";
    text += "  ring " + std::to_string(e.ringSegments) + " " + number(e.ringInner) + "\n";
    return text + "end\n";
}

} // namespace

std::vector<std::uint8_t> EffectWriter::write(const EffectFile& effect) {
    std::string text = "vxfx 1\n";
    text += std::string("loop ") + (effect.loop ? "1" : "0") + "\n";
    for (const EmitterBlock& emitter : effect.emitters) {
        text += emitterText(emitter);
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace writers
