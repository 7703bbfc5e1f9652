/*
 * Places a character's local offset in the world, flipping x when facing left.
 */
#include "game/scene/LocalVector.h"

#include "game/scene/Character.h"

namespace tesk {

glm::vec2 LocalVector::toWorld() const {
    return {origin->x + (origin->facingLeft ? -x : x), origin->y + y};
}

} // namespace tesk
