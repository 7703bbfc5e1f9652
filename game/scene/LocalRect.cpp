/*
 * Places a character's local rectangle in the world, mirrored when the character faces left.
 */
#include "game/scene/LocalRect.h"

#include "game/scene/Character.h"

namespace tesk {

WorldRect LocalRect::toWorld() const {
    // Mirroring turns the right edge into the left one, hence the extra w: with origin 100, x 10
    // and w 30 the left edge is 110, or 60 when facing left.
    const float left = origin->facingLeft ? origin->x - x - w : origin->x + x;
    return {left, origin->y + y, w, h};
}

} // namespace tesk
