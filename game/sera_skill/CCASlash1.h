#pragma once
// Sera's entry after a chain-cancel swap: she warps in beside the handed-over target, dashes
// through it with one slash and may go on into her punch.
#include "game/player/ArtAction.h"

#include "engine/core/SharedPtr.h"

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {
class AttackRect;
class Character;
} // namespace tesk

namespace tesk::sera_skill {

class CCASlash1 final : public ArtAction {
public:
    // target may be empty.
    CCASlash1(PlayerCharacter& owner, vx::SharedPtr<Character> target);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    bool chainRequest = false;
    vx::SharedPtr<vx::game::EffectPlayback> effect;
    vx::SharedPtr<AttackRect> rect;
    vx::SharedPtr<Character> target;
};

} // namespace tesk::sera_skill
