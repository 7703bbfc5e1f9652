#pragma once
// One thing a heroine does beyond walking: a movement state, a chant, an art, an attack. The
// heroine holds one current action; a replaced action lives in her retired list until her next
// update, so an action may end itself inside its own update.
#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class Graphics3D;
class Image;
class SoundPlayer;
} // namespace vx::game

namespace tesk {

class Character;
class PlayerCharacter;

class PlayerSkill {
public:
    explicit PlayerSkill(PlayerCharacter& owner) : owner(&owner) {}
    virtual ~PlayerSkill() = default;
    PlayerSkill(const PlayerSkill&) = delete;
    PlayerSkill& operator=(const PlayerSkill&) = delete;

    // One frame, while the owner is not in hit-stop.
    virtual void update() = 0;
    // In place of update on the owner's hit-stop frames.
    virtual void updateHitStop() {}
    // This frame's rectangles; as a rule the owner's body rect too.
    virtual void registerRects() = 0;
    // The owner's pose for the action.
    virtual void draw(vx::game::Graphics3D& graphics) = 0;

    // Ends the action early into a pressed art, a swap cancel or the EX art; true when it did
    // (the action is retired then and must return at once).
    bool tryChainCancel();
    vx::SharedPtr<vx::game::SoundPlayer> playSE(std::int32_t se, float volume) const;

    PlayerCharacter* owner; // borrowed: the owner outlives her actions
};

// A sprite quad at the owner's position plus (dx, dy), dx mirrored by her facing.
void drawAtOwner(vx::game::Graphics3D& graphics, const vx::SharedPtr<vx::game::Image>& image,
                 const Character& owner, float dx, float dy, float z, bool flip);

} // namespace tesk
