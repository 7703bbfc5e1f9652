#pragma once
// The enemy classes behind the kinds the stages place, and the spawn points of a stage as rows of
// a table: each row puts count spawners of its kind on one point, one after another, into the
// scene's object list.
#include "game/stages/EnemySpawner.h"

#include <cstdint>
#include <span>

namespace tesk {

struct SpawnRow {
    StageEnemy kind;
    float x, y;
    std::int32_t layer;
    std::int32_t count = 1;
};

// A spawner of the kind's enemy class at (x, y) on the layer; the bosses have none.
vx::SharedPtr<EnemySpawner> makeSpawner(StageEnemy kind, GameScene& scene, float x, float y,
                                        std::int32_t layer);
// An enemy of the kind centred on (x, y) on the layer; empty while its class is not built.
vx::SharedPtr<FightingCharacter> makeEnemy(StageEnemy kind, GameScene& scene, float x, float y,
                                           std::int32_t layer);

void placeSpawners(GameScene& scene, std::span<const SpawnRow> rows);

} // namespace tesk
