#pragma once
// Hayate: a fast dash with one wide slash; when it struck and she has a target, a whirlwind at the
// target strikes every second frame while she floats on.
#include "game/player/ArtAction.h"
#include "game/player/ArtRect.h"
#include "game/saki_skill/HeldEffect.h"

#include "engine/core/SharedPtr.h"

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Hayate final : public ArtAction {
public:
    Hayate(PlayerCharacter& owner, int level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    HeldEffect slashEffect;
    RectSpec slashSpec;
    vx::SharedPtr<AttackRect> slashRect;
    vx::SharedPtr<AttackRect> whirlwindRect;

private:
    bool whirls() const; // the slash struck and she has a target
    void dash(bool struck);
};

} // namespace tesk::saki_skill
