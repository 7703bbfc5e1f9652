/*
 * Turns the three seek origins into one absolute position, refuses one that 32 bits cannot hold,
 * and leaves the move to seekAbsolute.
 */
#include "engine/core/StreamBase.h"

#include <limits>

namespace vx {
namespace {

// Signed sums in 64 bits, so neither end can wrap.
bool seekTo(StreamBase& stream, std::int64_t target) {
    if (target < 0 || target > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    return stream.seekAbsolute(static_cast<std::uint32_t>(target));
}

} // namespace

bool StreamBase::seek(std::int32_t offset, int origin) {
    switch (origin) {
    case 0:
        return seekTo(*this, offset);
    case 1:
        // With tell() at 100, an offset of -101 gives -1 and is refused.
        return seekTo(*this, std::int64_t{tell()} + offset);
    case 2:
        return offset <= 0 && seekTo(*this, std::int64_t{size()} + offset);
    default:
        return false;
    }
}

} // namespace vx
