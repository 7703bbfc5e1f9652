#pragma once
// The dive: straight down at double gravity with an attack under the feet and an afterimage
// trail; a hit bounces her up and gives back the double jump.
#include "game/player/PlayerKit.h"
#include "game/player/PlayerSkill.h"

#include <cstdint>

namespace tesk {

class AttackRect;
class DefenceRect;

class PlayerSwoop final : public PlayerSkill {
public:
    explicit PlayerSwoop(PlayerCharacter& owner);

    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t frame = 0;
    Trail trail;
    vx::SharedPtr<AttackRect> attack;

private:
    void onHit(const DefenceRect& defence);
};

} // namespace tesk
