#pragma once
// A hold on a heroine: the enemy pulls her against itself, counts her as held every frame and
// drains her SP and then her hit points until she struggles free, drifts too far away or the
// enemy is hit. Each grabbing enemy derives its binding with its numbers and its pair drawing.
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySkill.h"
#include "game/scene/AttackRect.h"

#include "engine/core/MakeShared.h"

#include <cstdint>

namespace tesk {

class DefenceRect;
class PlayerCharacter;

struct BindingSpec {
    std::int32_t drainInterval;
    std::int32_t spDrain;
    std::int32_t hpDrain; // per drain once her SP is gone
    float maxDistance;
};

class EnemyBinding : public EnemySkill {
public:
    static constexpr std::int32_t spBreakFrame = 30;
    static constexpr std::int32_t spEmptyGraceFrames = 60; // held without SP before HP drains

    // Marks her held by the owner at once (binding enemy, kind, escape effort 1000, one binder).
    EnemyBinding(Enemy& owner, PlayerCharacter& heroine, const BindingSpec& spec);

    // Ends with a 30-frame reel when she broke free; otherwise pulls the two together.
    void update() override;
    // The body box, the distance break, her target, the binder count and the drains.
    void registerRects() override;

    PlayerCharacter* heroine; // borrowed
    std::int32_t drainInterval;
    std::int32_t spDrain;
    std::int32_t hpDrain;
    float maxDistance;
    bool primary;

private:
    void drain();
};

// The heroine a grab attempt's hit on rect may take: the current heroine or her partner, by her
// body box, free or held by the same kind, and counted by no binder in this frame.
PlayerCharacter* grabbableHeroine(const Enemy& enemy, const DefenceRect& rect);

// The hit callback of a grab attempt: on a grabbable heroine the enemy's skill becomes a new B.
template <class B>
AttackRect::Callback grabStart(Enemy& enemy) {
    return [&enemy](const DefenceRect& rect) {
        if (PlayerCharacter* heroine = grabbableHeroine(enemy, rect)) {
            enemy.setSkill(vx::makeShared<B>(enemy, *heroine));
        }
    };
}

} // namespace tesk
