#pragma once
// Turns an effect's parameters into a file of the particle runtime's format "vxfx 1": untextured
// emitters whose particles fade out. A finite effect's particles all die by its duration, so the
// effect ends then; a looping one restarts its timeline every window and never ends by itself.
#include "tools/datagen/Manifest.h"
#include "tools/writers/EffectWriter.h"

namespace datagen {

class EffectBuilder {
public:
    // The timeline of a looping effect restarts after this many frames.
    static constexpr int loopWindow = 60;

    static writers::EffectFile build(const EffectParams& params);
};

} // namespace datagen
