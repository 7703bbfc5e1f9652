#include "game/stages/EnemyKinds.h"

#include "engine/core/MakeShared.h"
#include "game/scene/GameScene.h"
#include "game/stages/EnemySummoner.h"

#include <cassert>

namespace tesk {
namespace {

// Until the enemy classes join: a point that keeps its place in the stage and spawns nothing.
class PendingSpawner final : public EnemySpawner {
public:
    using EnemySpawner::EnemySpawner;

private:
    vx::SharedPtr<FightingCharacter> makeEnemy() override { return {}; }
};

using SpawnerMaker = vx::SharedPtr<EnemySpawner> (*)(GameScene& scene, float x, float y, std::int32_t layer);
using EnemyMaker = vx::SharedPtr<FightingCharacter> (*)(GameScene& scene, float x, float y, std::int32_t layer);

template <class S>
vx::SharedPtr<EnemySpawner> spawner(GameScene& scene, float x, float y, std::int32_t layer) {
    return vx::makeShared<S>(scene, x, y, layer);
}

vx::SharedPtr<FightingCharacter> pending(GameScene& /*scene*/, float /*x*/, float /*y*/, std::int32_t /*layer*/) {
    return {};
}

struct KindRow {
    EnemyKind kind;
    SpawnerMaker spawner;
    EnemyMaker enemy;
};

constexpr KindRow kindRows[] = {
    {EnemyKind::GreenSlime, &spawner<PendingSpawner>, &pending},
    {EnemyKind::RedSlime, &spawner<PendingSpawner>, &pending},
    {EnemyKind::Bat, &spawner<PendingSpawner>, &pending},
    {EnemyKind::Bird, &spawner<PendingSpawner>, &pending},
    {EnemyKind::Slug, &spawner<PendingSpawner>, &pending},
    {EnemyKind::Worm, &spawner<PendingSpawner>, &pending},
    {EnemyKind::Mill, nullptr, &pending},
    {EnemyKind::Alraune, nullptr, &pending},
};

const KindRow& rowOf(EnemyKind kind) {
    for (const KindRow& row : kindRows) {
        if (row.kind == kind) {
            return row;
        }
    }
    assert(!"an enemy kind without a row");
    return kindRows[0];
}

} // namespace

vx::SharedPtr<EnemySpawner> makeSpawner(EnemyKind kind, GameScene& scene, float x, float y, std::int32_t layer) {
    const KindRow& row = rowOf(kind);
    assert(row.spawner != nullptr && "the bosses have no spawner");
    vx::SharedPtr<EnemySpawner> made = row.spawner(scene, x, y, layer);
    made->kind = kind;
    return made;
}

vx::SharedPtr<FightingCharacter> makeEnemy(EnemyKind kind, GameScene& scene, float x, float y, std::int32_t layer) {
    return rowOf(kind).enemy(scene, x, y, layer);
}

void placeSpawners(GameScene& scene, std::span<const SpawnRow> rows) {
    for (const SpawnRow& row : rows) {
        for (std::int32_t i = 0; i < row.count; ++i) {
            scene.addObject(makeSpawner(row.kind, scene, row.x, row.y, row.layer));
        }
    }
}

} // namespace tesk
