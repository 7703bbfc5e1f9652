#pragma once
// Reads our effect files (platform/fx/EffectFormat.md). The bytes come from outside: every count,
// size and value is bounded, one level of emitter blocks is the only nesting, and any fault gives
// a message naming the line.
#include "platform/fx/Loaders.h"
#include "platform/fx/runtime/EffectData.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::fx {

enum class ParseStatus {
    parsed,
    foreign, // not in our format: the data is the placeholder burst
    corrupt, // in our format but faulty: the error says where and why
};

class EffectParser {
public:
    static ParseStatus parse(std::span<const std::uint8_t> bytes, EffectData& data, std::string& error);
    // Reads the file through the loader and parses it. False, with the reason, when the loader
    // has no such file or the file is corrupt; a foreign file gives the placeholder.
    static bool load(EffectLoader* loader, const char16_t* path, EffectData& data, std::string& error);
    // The short white puff that stands in for an effect made for another runtime.
    static EffectData placeholder();
};

} // namespace platform::fx
