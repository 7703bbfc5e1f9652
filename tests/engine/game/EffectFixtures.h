#pragma once
// What the effect tests share: the sparks effect and the log of the recording runtime.
#include "platform/fx/test/RecordingRuntime.h"
#include "tests/support/TempDir.h"
#include "tools/writers/EffectWriter.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vx::test {

// Four additive particles of 40 units, born together in the first frame and living five frames;
// untextured unless a texture is named.
writers::EmitterBlock sparks(const char* texture = "");
// An effect file of that one emitter, not looping.
Bytes effectFile(const writers::EmitterBlock& emitter);

// What the recording runtime logs into; outlives every singleton of the process.
platform::fx::FxCallLog& fxLog();
// The lines logged since the last take.
std::vector<std::string> takeLog();

// The texts that start with one of the prefixes, in order.
std::vector<std::string> startingWith(const std::vector<std::string>& texts,
                                      std::initializer_list<std::string_view> prefixes);

} // namespace vx::test
