#pragma once
// The base of Sera's projectiles: a player-side shot of the heroine who fired it, with an attack
// rect and a defence rect of the same box that enemy attacks may strike to cancel it.
#include "game/scene/AttackRect.h"
#include "game/scene/Shot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace tesk {
class DefenceRect;
class PlayerCharacter;
} // namespace tesk

namespace tesk::sera_skill {

class SeraShot : public Shot {
public:
    // At (x, y) with (vx, vy) on the layer; box 30 x 30 against the terrain; facing as she does.
    SeraShot(PlayerCharacter& owner, float x, float y, float vx, float vy, std::int32_t layer,
             std::uint8_t kind, const AttackSpec& attack, std::int32_t defenceLevel);
    ~SeraShot() override;

    void draw(vx::game::Graphics3D&) override {}

    // Both rects (size w x h) around the shot's centre.
    void placeRects(float w, float h);
    // The defence rect, then the attack rect (on the scene's active layer only).
    void registerBoth();
    // A player effect at the shot, shown as an effect object on its layer.
    void showEffect(std::int32_t effect, float scale, float px, float py);
    void showEffect(std::int32_t effect, float scale) { showEffect(effect, scale, x, y); }

    PlayerCharacter& owner;
    std::int32_t frame = 0;
    bool firedLeft;
    vx::SharedPtr<AttackRect> attack;
    vx::SharedPtr<DefenceRect> defence;
    bool intact = true;
};

} // namespace tesk::sera_skill
