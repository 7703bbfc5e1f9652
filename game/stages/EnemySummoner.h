#pragma once
// The spawn point of one enemy class T, made with (scene, x, y, layer); T reports its defeat
// through alive.
#include "engine/core/MakeShared.h"
#include "game/stages/EnemySpawner.h"

namespace tesk {

template <class T>
class EnemySummoner final : public EnemySpawner {
public:
    using EnemySpawner::EnemySpawner;

private:
    vx::SharedPtr<FightingCharacter> makeEnemy() override { return vx::makeShared<T>(*scene, x, y, layer); }
};

} // namespace tesk
