#pragma once
// A strike raised from the ground under a heroine by a boss's spell (the alraune's rolling rock,
// the mill's thunder): it drops onto the terrain below its point, slides back towards the
// caster's side for up to 60 frames and may hit the same heroine again every 12 frames. A
// heroine's attack of level 10 or more breaks it.
#include "game/scene/LocalRect.h"
#include "game/scene/Shot.h"

#include "engine/core/SharedPtr.h"

#include <cstdint>

namespace vx::game {
class EffectPlayback;
} // namespace vx::game

namespace tesk {

class AttackRect;
class DefenceRect;
class Enemy;

class GroundStrike final : public Shot {
public:
    static constexpr std::int32_t lifeFrames = 60;
    static constexpr std::int32_t rehitFrames = 12;
    static constexpr std::int32_t firstAttackFrame = 3;
    static constexpr float slide = 6.0f; // px per frame towards the caster's side

    // Faces as the caster does; plays its sound and starts its effect at once.
    GroundStrike(GameScene& scene, Enemy& caster, float x, float y, std::int32_t layer);

    void draw(vx::game::Graphics3D& /*graphics*/) override {}
    void update() override;
    void registerRects() override;

    // The band both rectangles cover in this frame.
    WorldRect band() const;

    std::int32_t frame = 0;
    vx::SharedPtr<vx::game::EffectPlayback> effect;
    vx::SharedPtr<AttackRect> attackRect;
    vx::SharedPtr<DefenceRect> defenceRect;
    bool intact = true;
    Enemy* caster; // borrowed

private:
    void onHit(const DefenceRect& target);
};

// A boss projectile's hit on a heroine's body: the shake, the effect at the centre of the struck
// rectangle (mirrored by the shot's facing, 1.2 times its size) and the burning sound.
void strikeBurst(Shot& shot, const DefenceRect& target, std::int32_t effect);

// The cast of a ground strike, one frame: in frame 8 a strike 40 px beyond the current heroine on
// the caster's facing side; the caster holds still; the cast ends in frame 60.
void castGroundStrike(Enemy& caster, std::int32_t frame);

} // namespace tesk
