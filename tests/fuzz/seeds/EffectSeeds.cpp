/*
 * Builds the starting inputs for reading effect files, in two ways. Settings filled in by
 * emitter() go through EffectWriter, which gives files in the writer's own form. Literal texts go
 * through bytesOf and bring what is written by hand: mixed line ends, comments, repeated keys and
 * faults. Each seed is a whole file of its own.
 */
#include "tests/fuzz/seeds/Seeds.h"
#include "tools/writers/EffectWriter.h"

#include <string>

namespace fuzz_seeds {
namespace {

// Sets the ring and the sheet values whatever the shape is, so the three emitters differ in their
// shape alone.
writers::EmitterBlock emitter(platform::fx::EmitterShape shape) {
    writers::EmitterBlock e;
    e.shape = shape;
    e.texture = "tex/hit.png";
    e.blend = 1;
    e.firstFrame = 0;
    e.lastFrame = 10;
    e.burst = 12;
    e.rate = 0.5f;
    e.lifeMin = 18;
    e.lifeMax = 26;
    e.positionSpread = {8, 8, 0};
    e.velocity = {0, 2, 0};
    e.velocitySpread = {3, 3, 0};
    e.acceleration = {0, -0.1f, 0};
    e.sizeStart = 24;
    e.sizeEnd = 4;
    e.spinMin = -5;
    e.spinMax = 5;
    e.colorEnd = 0x00FFFFFF;
    e.columns = 4;
    e.rows = 4;
    e.ringSegments = 16;
    e.ringInner = 0.6f;
    return e;
}

} // namespace

Seeds effectSeeds() {
    Seeds seeds;
    writers::EffectFile all;
    all.loop = true;
    using platform::fx::EmitterShape;
    for (EmitterShape shape : {EmitterShape::sprite, EmitterShape::ribbon, EmitterShape::ring}) {
        all.emitters.push_back(emitter(shape));
    }
    // The last emitter pushed is the ring, so it alone gets -1 while the sprite and the ribbon
    // keep 10.
    all.emitters.back().lastFrame = -1;
    seeds.push_back(writers::EffectWriter::write(all));
    writers::EffectFile full;
    // Sixteen blocks left at their defaults, in contrast to the filled ones above.
    full.emitters.assign(16, writers::EmitterBlock{});
    seeds.push_back(writers::EffectWriter::write(full));
    seeds.push_back(writers::EffectWriter::write(writers::EffectFile{}));
    // Another format, which plays the placeholder.
    seeds.push_back(bytesOf("VXFX 1\nduration 30\nshape burst\n"));
    // Byte order mark, CR LF, comments, blanks; a key given twice.
    seeds.push_back(bytesOf("\xEF\xBB\xBFvxfx 1 # effect\r\nloop 1\r\n\r\nemitter ring # one\r\n"
                            "\tring 3 0\r\n  size 0 10000\r\nsize 1 2\r\ncolor 00000000 ffffffff\r\nend"));
    // Faults the parser must name: an unclosed emitter, a bad version, a nested emitter, a range.
    seeds.push_back(bytesOf("vxfx 1\nemitter sprite\nburst 5\n"));
    seeds.push_back(bytesOf("vxfx 2\n"));
    // There is an end for each emitter, so the nesting is the only fault here.
    seeds.push_back(bytesOf("vxfx 1\nemitter sprite\nemitter ring\nend\nend\n"));
    // Each line tries another kind of range: life runs from high to low, frames ends in -1, and
    // spin pairs a huge but finite number with one that is not a number.
    seeds.push_back(bytesOf("vxfx 1\nemitter sprite\nlife 5 1\nframes 3 -1\nspin 1e30 nan\nend\n"));
    seeds.push_back(bytesOf("vxfx 1\nemitter sprite\nposition 1 2 3 spread 4 5 6\ntexture " +
                            std::string(201, 't') + "\nend\n"));
    return seeds;
}

} // namespace fuzz_seeds
