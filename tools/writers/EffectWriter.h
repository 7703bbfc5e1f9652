#pragma once
// Particle effects ".efk" for the sample data and test fixtures.
//
// EffectFile is the particle runtime's own format "vxfx 1" (platform/fx/EffectFormat.md): the
// writer gives every key of every emitter, floats in their shortest exact form, so a file reads
// back to exactly the values written.
#include "platform/fx/runtime/EffectData.h"

#include <cstdint>
#include <vector>

namespace writers {

// The fields are the keys of the format; the runtime's structures serve as the writer's.
using EmitterBlock = platform::fx::EmitterData;
using EffectFile = platform::fx::EffectData;

class EffectWriter {
public:
    static std::vector<std::uint8_t> write(const EffectFile& effect);
};

} // namespace writers
