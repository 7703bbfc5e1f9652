#include "game/stages/EnemySpawner.h"

#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"

#include <cmath>

namespace tesk {

void EnemySpawner::step() {
    const vx::SharedPtr<PlayerCharacter> heroine = scene->getPlayer();
    const float pointDistance = std::hypot(heroine->x - x, heroine->y - y);
    // A removal or a defeat notice and a spawn never fall in one frame.
    if (enemy) {
        track(heroine->x, heroine->y, pointDistance);
    } else {
        arm(pointDistance);
    }
}

void EnemySpawner::track(float heroineX, float heroineY, float pointDistance) {
    if (pointDistance > leaveDistance &&
        std::hypot(heroineX - enemy->x, heroineY - enemy->y) > leaveDistance) {
        // Taken away, not defeated: the scene drops it without mana or items.
        enemy->alive = false;
        enemy.reset();
        waiting = false;
    } else if (!enemy->alive) {
        enemy.reset();
        waiting = true;
    }
}

void EnemySpawner::arm(float pointDistance) {
    if (waiting) {
        waiting = pointDistance <= leaveDistance;
    } else if (pointDistance < spawnDistance) {
        enemy = makeEnemy();
        if (enemy) {
            scene->addEnemy(enemy);
        }
    }
}

} // namespace tesk
