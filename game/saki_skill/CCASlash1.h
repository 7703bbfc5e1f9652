#pragma once
// Saki's swap-in attack: she warps beside the enemy the partner was fighting, turns about and
// cuts it once while rising; 16 frames, no SP, no cancel.
#include "game/player/ArtAction.h"
#include "game/saki_skill/HeldEffect.h"
#include "game/scene/LocalRect.h"

#include "engine/core/SharedPtr.h"

namespace tesk {
class AttackRect;
class Character;
} // namespace tesk

namespace tesk::saki_skill {

class CCASlash1 final : public ArtAction {
public:
    CCASlash1(PlayerCharacter& owner, vx::SharedPtr<Character> swapTarget);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    HeldEffect slashEffect;
    vx::SharedPtr<AttackRect> rect;
    vx::SharedPtr<Character> swapTarget; // may be empty

private:
    void warp();
    WorldRect cutRect() const;
};

// The rising-cut pose of the swap-in slash and Hayate.
void drawAttack5Dash(const ArtAction& action, vx::game::Graphics3D& graphics);

} // namespace tesk::saki_skill
