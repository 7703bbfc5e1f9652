// The effect-file parser over any bytes; what it accepts must lie inside the format's bounds.
#include "platform/fx/runtime/EffectParser.h"
#include "tests/fuzz/support/Check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using platform::fx::EmitterData;
using vx::fuzz::check;
namespace limits = platform::fx::limits;

// Feeds arbitrary bytes to the effect parser and checks that its output keeps the format's limits.
// The entry point parses once, checks that status, error text and emitters agree, then passes each
// emitter to checkBounds, which uses the within helpers for floating-point fields. Bounds are
// inclusive, and NaN or infinity fails.
bool within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

bool within(const glm::vec3& value, float low, float high) {
    return within(value.x, low, high) && within(value.y, low, high) && within(value.z, low, high);
}

// Where a field pair is ordered, the first value serves as the lower bound of the second: with
// lifeMin 20, a lifeMax of 19 fails and 20 passes.
void checkBounds(const EmitterData& e) {
    check(e.texture.size() <= limits::textureName, "texture names are bounded");
    check(e.blend >= 0 && e.blend <= 3, "blend is a known mode");
    // A lastFrame of -1 is exempt from the ordering. With firstFrame 10, lastFrame may be -1 or
    // 10, but not 9.
    check(e.firstFrame >= 0 && e.firstFrame <= limits::frame && e.lastFrame >= -1 &&
              e.lastFrame <= limits::frame && (e.lastFrame < 0 || e.lastFrame >= e.firstFrame),
          "the emission window is ordered and bounded");
    check(e.burst >= 0 && e.burst <= limits::burst && within(e.rate, 0, limits::rate), "emission is bounded");
    check(within(e.lifeMin, 1, limits::life) && within(e.lifeMax, e.lifeMin, limits::life),
          "life is ordered and bounded");
    check(within(e.position, -limits::coordinate, limits::coordinate) &&
              within(e.velocity, -limits::coordinate, limits::coordinate) &&
              within(e.acceleration, -limits::coordinate, limits::coordinate) &&
              within(e.positionSpread, 0, limits::coordinate) &&
              within(e.velocitySpread, 0, limits::coordinate),
          "motion is bounded");
    check(within(e.sizeStart, 0, limits::size) && within(e.sizeEnd, 0, limits::size), "sizes are bounded");
    check(within(e.spinMin, -limits::spin, limits::spin) && within(e.spinMax, e.spinMin, limits::spin),
          "spin is ordered and bounded");
    check(e.columns >= 1 && e.columns <= limits::flipbookSide && e.rows >= 1 &&
              e.rows <= limits::flipbookSide && e.framesPerCell >= 1 &&
              e.framesPerCell <= limits::framesPerCell,
          "the flipbook is bounded");
    // Three segments are the fewest that enclose an area.
    check(e.ringSegments >= 3 && e.ringSegments <= limits::ringSegments && within(e.ringInner, 0, 1),
          "rings are bounded");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::fx::EffectData effect;
    std::string error;
    const platform::fx::ParseStatus status = platform::fx::EffectParser::parse({data, size}, effect, error);
    // The comparison binds tighter than the conditional: a corrupt status needs an error text and
    // no emitters, while any other status needs an empty error.
    check(status == platform::fx::ParseStatus::corrupt ? !error.empty() && effect.emitters.empty()
                                                       : error.empty(),
          "a corrupt file says why and gives nothing");
    check(effect.emitters.size() <= limits::emitters, "the emitter count is bounded");
    for (const EmitterData& emitter : effect.emitters) {
        checkBounds(emitter);
    }
    return 0;
}
