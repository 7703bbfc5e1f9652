// The spawner's three states with a probe enemy: spawning strictly within 4000, a group on one
// point, the wait after a defeat, a lured enemy kept, removal beyond 5000 of both, and no step
// at all in a time stop.
#include "engine/core/MakeShared.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/FightingCharacter.h"
#include "game/stages/EnemySummoner.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tesk::EnemySummoner;
using tesk::test::SceneHarness;

// Drives an enemy spawner through scripted stories and checks its state after each step. The probe
// enemy does nothing in its own update, so distances change only when a row moves the heroine or
// the enemy. The first test calls the spawner's step by hand and never steps the scene; the second
// puts twelve spawners into the scene and lets the harness step them, to cover the time stop.
class Probe final : public tesk::FightingCharacter {
public:
    Probe(tesk::GameScene& scene, float px, float py, std::int32_t layer)
        : FightingCharacter(scene, layer, 100) {
        x = px;
        y = py;
    }
    void update() override {}
    void registerRects() override {}
    void draw(vx::game::Graphics3D& /*graphics*/) override {}
};

using ProbeSummoner = EnemySummoner<Probe>;

// What happens to the tracked enemy just before the spawner's step. Both defeat and moveEnemy need
// a row before them that left an enemy tracked, since the test uses it without a null check.
enum class Act { none, defeat, moveEnemy };

// The heroine's position and the act are applied first, then one step runs, then the remaining
// values are compared. With tracked and waiting both false the spawner is armed: it makes an enemy
// as soon as she is near enough.
struct StepRow {
    float heroineX;
    Act act;
    float enemyX; // where moveEnemy puts the enemy
    bool tracked;
    bool waiting;
    int enemiesMade; // in the scene's enemy list since the start
    const char* why;
};

// The point is at (0, 0); the heroine walks along y = 0 on another layer than the point's.
const std::vector<std::vector<StepRow>> stories = {
    {
        {4000.0f, Act::none, 0, false, false, 0, "exactly 4000 does not spawn"},
        {3999.9f, Act::none, 0, true, false, 1, "a little nearer spawns, on any layer"},
        {4999.0f, Act::none, 0, true, false, 1, "kept within 5000"},
        {5000.0f, Act::none, 0, true, false, 1, "exactly 5000 is not beyond"},
        {5000.5f, Act::none, 0, false, false, 1, "beyond 5000 of both: removed and armed at once"},
        {3999.0f, Act::none, 0, true, false, 2, "a new enemy on return"},
    },
    {
        {0.0f, Act::none, 0, true, false, 1, "spawned"},
        {0.0f, Act::defeat, 0, false, true, 1, "a defeat is noticed: waiting"},
        {100.0f, Act::none, 0, false, true, 1, "no new enemy while she stays"},
        {5000.0f, Act::none, 0, false, true, 1, "exactly 5000 does not re-arm"},
        {5001.0f, Act::none, 0, false, false, 1, "beyond 5000 re-arms"},
        {4500.0f, Act::none, 0, false, false, 1, "armed, but not yet within 4000"},
        {3000.0f, Act::none, 0, true, false, 2, "back within 4000: a new one"},
    },
    {
        {0.0f, Act::none, 0, true, false, 1, "spawned"},
        {6000.0f, Act::moveEnemy, 5500.0f, true, false, 1, "lured: the enemy is near her"},
        {9000.0f, Act::moveEnemy, 5500.0f, true, false, 1, "3500 from the enemy"},
        {10600.0f, Act::none, 0, false, false, 1, "5100 from the enemy as well: removed"},
    },
    {
        {0.0f, Act::none, 0, true, false, 1, "spawned"},
        {6000.0f, Act::defeat, 0, false, false, 1, "a defeat noticed beyond 5000 of both: armed"},
    },
};

TEST(EnemySpawner, StatesFollowTheHeroinesDistances) {
    for (const std::vector<StepRow>& story : stories) {
        // Each story gets a new scene, so the enemy count starts from zero; within a story the
        // state carries over from row to row.
        SceneHarness harness;
        tesk::GameScene& scene = harness.scene();
        tesk::PlayerCharacter& heroine = *scene.getPlayer();
        heroine.layer = 0;
        // The spawner is not added to the scene, so it advances only through the step call below,
        // once per row.
        const auto spawner = vx::makeShared<ProbeSummoner>(scene, 0.0f, 0.0f, 2);
        std::vector<vx::SharedPtr<Probe>> made;
        for (const StepRow& row : story) {
            SCOPED_TRACE(row.why);
            heroine.x = row.heroineX;
            heroine.y = 0.0f;
            // Holds a reference of its own, so the enemy can still be examined after the spawner
            // has let go of it.
            vx::SharedPtr<tesk::FightingCharacter> before = spawner->enemy;
            if (row.act == Act::defeat) {
                before->alive = false;
            } else if (row.act == Act::moveEnemy) {
                // In the third story the enemy goes to 5500: with the heroine at 9000 it is 3500
                // away and stays, though she is far beyond 5000 from the point.
                before->x = row.enemyX;
            }
            spawner->step();
            EXPECT_EQ(spawner->enemy != nullptr, row.tracked);
            EXPECT_EQ(spawner->waiting, row.waiting);
            // The scene is not stepped in this test, so removed and defeated enemies still count
            // and the number only grows.
            EXPECT_EQ(static_cast<int>(scene.enemies().size()), row.enemiesMade);
            // Separates removal by distance from defeat: the enemy is no longer alive but keeps
            // its hp.
            if (before && !spawner->enemy && row.act != Act::defeat) {
                EXPECT_FALSE(before->alive) << "a removed enemy is dropped by the scene";
                EXPECT_GT(before->hp, 0) << "and not defeated";
            }
            if (!before && spawner->enemy) {
                EXPECT_EQ(spawner->enemy->layer, 2);
                EXPECT_EQ(spawner->enemy->x, 0.0f);
            }
        }
    }
}

TEST(EnemySpawner, AGroupOnOnePointSpawnsInOneFrameAndNothingInATimeStop) {
    SceneHarness harness;
    tesk::GameScene& scene = harness.scene();
    tesk::PlayerCharacter& heroine = *scene.getPlayer();
    heroine.x = 0.0f;
    heroine.y = 0.0f;
    for (int i = 0; i < 12; ++i) {
        scene.addObject(vx::makeShared<ProbeSummoner>(scene, 100.0f, 50.0f, heroine.layer));
    }
    scene.requestTimeStop();
    harness.step(1);
    ASSERT_TRUE(scene.isTimeStopped());
    EXPECT_TRUE(scene.enemies().empty());
    // Ends on the first frame that is no longer stopped. No further step follows, so all twelve
    // enemies must have been made within that frame.
    while (scene.isTimeStopped()) {
        harness.step(1);
    }
    ASSERT_EQ(scene.enemies().size(), 12u);
    for (const auto& enemy : scene.enemies()) {
        EXPECT_EQ(enemy->x, 100.0f);
        EXPECT_NEAR(enemy->y, 50.0f, 5.0f);
    }
}

} // namespace
