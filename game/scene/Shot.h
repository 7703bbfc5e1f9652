#pragma once
// A projectile: a character without damping, gravity or friction that belongs to one side of the
// fight. Collision is off and the box empty until the projectile sets them.
#include "game/scene/Character.h"

#include <cstdint>

namespace tesk {

class Shot : public Character {
public:
    // The depth is the layer's at once.
    Shot(GameScene& scene, std::int32_t layer, std::uint8_t kind);

    // Rectangle kind of the shot's side: 2 and 3 enemy side, anything else the heroines'.
    std::uint8_t kind;
};

} // namespace tesk
