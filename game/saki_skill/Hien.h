#pragma once
// Hien: two rising slashes 20 frames apart, the second striking again whom the first struck;
// power grows with the level.
#include "game/player/ArtAction.h"
#include "game/player/ArtRect.h"
#include "game/saki_skill/HeldEffect.h"

#include "engine/core/SharedPtr.h"

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Hien final : public ArtAction {
public:
    Hien(PlayerCharacter& owner, int level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    static constexpr std::int32_t secondDelay = 20;
    HeldEffect firstEffect;
    HeldEffect secondEffect;
    RectSpec spec;
    vx::SharedPtr<AttackRect> rect;

private:
    void moveFor(std::int32_t slashFrame);
};

} // namespace tesk::saki_skill
