/*
 * Builds a one-emitter effect file for the tests to load, and keeps the process-wide log that the
 * recording runtime fills and the tests empty or filter by prefix.
 */
#include "tests/engine/game/EffectFixtures.h"

#include <algorithm>
#include <iterator>

namespace vx::test {

writers::EmitterBlock sparks(const char* texture) {
    writers::EmitterBlock emitter;
    emitter.texture = texture;
    emitter.blend = 1;
    emitter.burst = 4;
    emitter.lifeMin = 5;
    emitter.lifeMax = 5;
    emitter.sizeStart = 40;
    emitter.sizeEnd = 40;
    return emitter;
}

Bytes effectFile(const writers::EmitterBlock& emitter) {
    return writers::EffectWriter::write(writers::EffectFile{false, {emitter}});
}

platform::fx::FxCallLog& fxLog() {
    // Made at the first call. Statics are destroyed in reverse order, so it has to be asked for
    // before the singletons that log into it are made.
    static platform::fx::FxCallLog log;
    return log;
}

std::vector<std::string> takeLog() {
    std::vector<std::string> lines = std::move(fxLog().lines);
    // The log object stays in place, and the next line logged is its first again.
    fxLog().lines.clear();
    return lines;
}

std::vector<std::string> startingWith(const std::vector<std::string>& texts,
                                      std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> kept;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(kept), [&](const std::string& text) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](std::string_view prefix) { return text.starts_with(prefix); });
    });
    return kept;
}

} // namespace vx::test
