#pragma once
// One entry of the asset archive as the table keeps it.
#include "engine/core/WString.h"

#include <cstdint>

namespace vx {

// Where an entry's contents lie in the archive file.
struct ArchiveLocation {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

struct ArchiveEntry {
    WString name;
    std::uint32_t size = 0;
    // From the start of the archive file.
    std::uint32_t offset = 0;
};

} // namespace vx
