/*
 * Drops one reference and destroys the object when none remain.
 */
#include "platform/gfx/RefCounted.h"

#include <cassert>

namespace platform::gfx {

std::uint32_t RefCounted::release() {
    assert(references_ > 0);
    // Kept in a local because the member is gone after the delete.
    const std::uint32_t left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

} // namespace platform::gfx
