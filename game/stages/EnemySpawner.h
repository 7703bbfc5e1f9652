#pragma once
// A spawn point of an ordinary enemy. The enemy is made when the current heroine comes within 4000
// pixels of the point, taken away unharmed when she is more than 5000 from both the point and the
// enemy, and after a defeat the point waits until she has been more than 5000 away. Only x and y
// count: layers are never compared. Being never stop-exempt, it does nothing in a time stop.
#include "engine/core/SharedPtr.h"
#include "game/scene/FightingCharacter.h"
#include "game/scene/GameObject.h"

#include <cstdint>

namespace tesk {

// The enemies the stages place: the ordinary ones through spawners, the bosses directly.
enum class StageEnemy : std::uint8_t { None, GreenSlime, RedSlime, Bat, Bird, Slug, Worm, Mill, Alraune };

class EnemySpawner : public GameObject {
public:
    static constexpr float spawnDistance = 4000.0f;
    static constexpr float leaveDistance = 5000.0f;

    EnemySpawner(GameScene& scene, float x, float y, std::int32_t layer)
        : GameObject(scene, layer), x(x), y(y) {}

    void step() override;
    void draw(vx::game::Graphics3D& /*graphics*/) override {}

    vx::SharedPtr<FightingCharacter> enemy; // made here and still tracked
    bool waiting = false;                   // the enemy was defeated; wait for the heroine to leave
    float x, y;                             // the new enemy's centre
    StageEnemy kind = StageEnemy::None;     // what the stage placed it for

protected:
    virtual vx::SharedPtr<FightingCharacter> makeEnemy() = 0;

private:
    void track(float heroineX, float heroineY, float pointDistance);
    void arm(float pointDistance);
};

} // namespace tesk
