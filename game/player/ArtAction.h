#pragma once
// The frame every art and attack is built in: its frame counter, key tests, the short hang in the
// air, cancel windows, the end rules and the swap-out of a combo.
#include "game/player/PlayerRules.h"
#include "game/player/PlayerSkill.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {

class PlayerCharacter;

// An art that ends on its own: on the ground with no action, in the air in the free fall; or with
// no action wherever she is.
enum class ArtEnd { groundOrFall, clear };

class ArtAction : public PlayerSkill {
public:
    explicit ArtAction(PlayerCharacter& owner) : PlayerSkill(owner) {}

    PlayerCharacter& heroine() const { return *owner; }
    bool pressed(HoldKey key) const;
    bool held(HoldKey key) const;
    // v along her facing.
    float forward(float v) const;
    // Velocity (0, 1) while frame <= frames and she is off the ground or on a steep slope; with
    // keepVx only vy is set.
    void hangInAir(std::int32_t frames, bool keepVx = false);
    // tryChainCancel from frame first on while condition holds; true when the art was cancelled.
    bool cancelFrom(std::int32_t first, bool condition = true);
    void endArt(ArtEnd rule);
    // The next step of a combo replaces this one, out of the chain list.
    void continueWith(const vx::SharedPtr<PlayerSkill>& next);
    // A held Left or Right turns her; with neither she keeps her facing.
    void turnToHeldDirection();

    std::int32_t frame = 0; // raised first in update: the first update sees 1
};

// A fresh Swap press may end the art into the swap cancel: the partner can come in, the target
// is in a combo and a charge is left.
bool chainSwapReady(const PlayerCharacter& heroine);

} // namespace tesk
