#pragma once
// Zekkuu: a charged thrust. Held Arts keeps her charging (she may walk); on release a long blade
// and its tip strike for two frames, sharing one hit memory.
#include "game/player/ArtAction.h"
#include "game/player/ArtEffects.h"

#include "engine/core/SharedPtr.h"

namespace tesk {
class AttackRect;
} // namespace tesk

namespace tesk::saki_skill {

class Zekkuu final : public ArtAction {
public:
    Zekkuu(PlayerCharacter& owner, int level);
    void update() override;
    void registerRects() override;
    void draw(vx::game::Graphics3D& graphics) override;

    std::int32_t releaseFrame = -1; // -1 while charging
    KeptEffect artEffect;
    vx::SharedPtr<AttackRect> blade;
    vx::SharedPtr<AttackRect> tip;

private:
    void walk();
};

} // namespace tesk::saki_skill
