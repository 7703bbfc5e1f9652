#pragma once
// The render, sampler and texture-stage states the device knows, with their names (for call
// traces) and their values after creation and after every reset.
#include <cstdint>
#include <span>

namespace platform::gfx {

struct StateEntry {
    std::uint32_t state;
    const char* name;
    std::uint32_t defaultValue;
};

std::span<const StateEntry> renderStateTable();
std::span<const StateEntry> samplerStateTable();
// Defaults of stage 0; every later stage starts with COLOROP and ALPHAOP disabled.
std::span<const StateEntry> textureStageStateTable();

// Null when the state is not in the table.
const StateEntry* findState(std::span<const StateEntry> table, std::uint32_t state);

} // namespace platform::gfx
