/*
 * Turns enemy kinds from the stage tables into objects. One table maps each placeable kind to a
 * function that makes its spawner and a function that makes the enemy directly; makeSpawner and
 * makeEnemy look the row up and call through it, and placeSpawners does so for a whole list of
 * spawn points.
 */
#include "game/stages/EnemyKinds.h"

#include "engine/core/MakeShared.h"
#include "game/enemies/Alraune.h"
#include "game/enemies/Bat.h"
#include "game/enemies/Bird.h"
#include "game/enemies/Mill.h"
#include "game/enemies/Slime.h"
#include "game/enemies/Slug.h"
#include "game/enemies/Worm.h"
#include "game/scene/GameScene.h"
#include "game/stages/EnemySummoner.h"

#include <cassert>

namespace tesk {
namespace {

using SpawnerMaker = vx::SharedPtr<EnemySpawner> (*)(GameScene& scene, float x, float y, std::int32_t layer);
using EnemyMaker = vx::SharedPtr<FightingCharacter> (*)(GameScene& scene, float x, float y,
                                                        std::int32_t layer);

// A constructor has no address, so these two templates wrap it in plain functions that the table
// can point to.
template <class S>
vx::SharedPtr<EnemySpawner> spawner(GameScene& scene, float x, float y, std::int32_t layer) {
    return vx::makeShared<S>(scene, x, y, layer);
}

template <class T>
vx::SharedPtr<FightingCharacter> enemy(GameScene& scene, float x, float y, std::int32_t layer) {
    return vx::makeShared<T>(scene, x, y, layer);
}

struct KindRow {
    StageEnemy kind;
    SpawnerMaker spawner;
    EnemyMaker enemy;
};

// Mill and Alraune have a null spawner and can be made through makeEnemy alone. In
// enemy<enemy::Worm> the first name is the template above and the second a namespace.
constexpr KindRow kindRows[] = {
    {StageEnemy::GreenSlime, &spawner<EnemySummoner<Slime<0>>>, &enemy<Slime<0>>},
    {StageEnemy::RedSlime, &spawner<EnemySummoner<Slime<1>>>, &enemy<Slime<1>>},
    {StageEnemy::Bat, &spawner<EnemySummoner<Bat>>, &enemy<Bat>},
    {StageEnemy::Bird, &spawner<EnemySummoner<Bird>>, &enemy<Bird>},
    {StageEnemy::Slug, &spawner<EnemySummoner<Slug>>, &enemy<Slug>},
    {StageEnemy::Worm, &spawner<EnemySummoner<enemy::Worm>>, &enemy<enemy::Worm>},
    {StageEnemy::Mill, nullptr, &enemy<Mill>},
    {StageEnemy::Alraune, nullptr, &enemy<Alraune>},
};

// The search goes by kind, so row order need not follow the enum, but a new kind needs a row. None
// has no row: it stops at the assert, and with asserts disabled it yields the first row, the green
// slime.
const KindRow& rowOf(StageEnemy kind) {
    for (const KindRow& row : kindRows) {
        if (row.kind == kind) {
            return row;
        }
    }
    assert(!"an enemy kind without a row");
    return kindRows[0];
}

} // namespace

vx::SharedPtr<EnemySpawner> makeSpawner(StageEnemy kind, GameScene& scene, float x, float y,
                                        std::int32_t layer) {
    const KindRow& row = rowOf(kind);
    assert(row.spawner != nullptr && "the bosses have no spawner");
    vx::SharedPtr<EnemySpawner> made = row.spawner(scene, x, y, layer);
    // The spawner's constructor does not take the kind and leaves it at None, so it is filled in
    // here.
    made->kind = kind;
    return made;
}

vx::SharedPtr<FightingCharacter> makeEnemy(StageEnemy kind, GameScene& scene, float x, float y,
                                           std::int32_t layer) {
    return rowOf(kind).enemy(scene, x, y, layer);
}

void placeSpawners(GameScene& scene, std::span<const SpawnRow> rows) {
    for (const SpawnRow& row : rows) {
        // Each spawner tracks one enemy of its own, so a row with count 3 allows three enemies at
        // once from the same point. A count of zero places nothing.
        for (std::int32_t i = 0; i < row.count; ++i) {
            scene.addObject(makeSpawner(row.kind, scene, row.x, row.y, row.layer));
        }
    }
}

} // namespace tesk
