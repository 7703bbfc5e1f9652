// Characters moved by the scene over the terrain fixtures: falling and landing, walls, ledges,
// slopes, and the links between layers.
#include "engine/core/MakeShared.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tesk::GameKey;
using tesk::GameScene;
using tesk::test::SceneHarness;
using tesk::test::TerrainFixture;
using tesk::test::TestFighter;
namespace fixtures = tesk::test::fixtures;

// A 20 x 40 box on the active layer (1) of a stage whose layer 1 is the fixture; push is the vx
// its own logic sets every frame (none when 0).
struct OnTerrain {
    explicit OnTerrain(TerrainFixture fixture, float x, float y, float push = 0.0f)
        : harness(tesk::test::onTerrain({{}, std::move(fixture)})),
          body(vx::makeShared<TestFighter>(scene(), 1)) {
        // The position is the box's centre, so a body standing on a floor at height 0 has y = 20.
        body->x = x;
        body->y = y;
        body->onUpdate = [push](TestFighter& self) {
            // With push 0 the callback leaves vx alone, so falling and sliding come from the
            // scene's physics only.
            if (push != 0.0f) {
                self.vx = push;
                self.pushX = push > 0.0f ? 0.5f : -0.5f;
            }
        };
        scene().addEnemy(body);
    }
    GameScene& scene() { return harness.scene(); }
    // Slopes count as ground up to a limit. A rise of 0.5 has a normal of 1 / sqrt(1.25) = 0.894
    // and still stands.
    bool standing() const { return body->floorNormalY > 0.88f; }

    // Has to be declared before body: members are built in this order, and body's constructor
    // already needs the harness's scene.
    SceneHarness harness;
    vx::SharedPtr<TestFighter> body;
};

TEST(CharacterTerrain, FallsLandsOnTheFloorAndRests) {
    OnTerrain run(fixtures::flatFloor(), 0.0f, 300.0f);
    int frames = 0;
    // The cap ends the loop if the body never lands; the check for fewer than 120 frames then
    // fails.
    while (!run.standing() && frames < 120) {
        run.harness.step();
        ++frames;
    }
    EXPECT_GT(frames, 10) << "a fall of 280 takes time";
    EXPECT_LT(frames, 120);
    EXPECT_FLOAT_EQ(run.body->y, 20.0f) << "the box's bottom on the floor";
    EXPECT_FLOAT_EQ(run.body->floorNormalY, 1.0f);
    run.harness.step(30);
    EXPECT_FLOAT_EQ(run.body->y, 20.0f);
    EXPECT_EQ(run.body->x, 0.0f);
}

TEST(CharacterTerrain, StopsAtAWallAndAtALedgeWhenAsked) {
    OnTerrain wall(fixtures::floorAndWall(), 100.0f, 20.0f, 5.0f);
    // Sixty frames at 5 would carry it 300 far, while the wall stops it after 90.
    wall.harness.step(60);
    EXPECT_FLOAT_EQ(wall.body->x, 190.0f) << "its right side against the wall at 200";
    EXPECT_FLOAT_EQ(wall.body->y, 20.0f);

    for (const bool guarded : {true, false}) {
        OnTerrain ledge(fixtures::ledge(), -60.0f, 20.0f, 3.0f);
        ledge.harness.step();
        // Replaces the constructor's callback after one step with it, so vx has to be set here
        // again.
        ledge.body->onUpdate = [guarded](TestFighter& self) {
            self.vx = 3.0f;
            self.stopAtLedge = guarded;
        };
        // At 3 a frame this is 180 further, enough to cross the ledge from -60 and be well past
        // 100 on the lower floor. The guarded body has to stop within half its width of 0.
        ledge.harness.step(60);
        if (guarded) {
            EXPECT_FLOAT_EQ(ledge.body->y, 20.0f) << "kept on the upper floor";
            EXPECT_LT(ledge.body->x, 10.0f);
            EXPECT_GT(ledge.body->x, -10.0f);
        } else {
            EXPECT_FLOAT_EQ(ledge.body->y, -180.0f) << "fell to the lower floor";
            EXPECT_GT(ledge.body->x, 100.0f);
        }
    }
}

TEST(CharacterTerrain, WalksUpAndDownSlopesOnTheGround) {
    for (const double rise : {0.2, 0.5, -0.2}) {
        OnTerrain run(fixtures::slope(rise), -100.0f, 20.0f, 4.0f);
        bool alwaysStanding = true;
        // The way of 900 takes about 225 frames at 4 a frame, so 600 is only a guard against a
        // body that gets stuck.
        for (int i = 0; i < 600 && run.body->x < 800.0f; ++i) {
            run.harness.step();
            alwaysStanding = alwaysStanding && run.standing();
        }
        ASSERT_GE(run.body->x, 800.0f) << "rise " << rise;
        EXPECT_TRUE(alwaysStanding) << "rise " << rise;
        // The box rests on the slope by its uphill corner.
        const double bottom = run.body->y - 20.0;
        // Facing up a rise of 0.5 at x = 800, the corner is at 810, so the bottom is at 405 and
        // the centre at 425. On a falling slope the left corner is the higher one.
        const double corner = rise > 0 ? run.body->x + 10.0 : run.body->x - 10.0;
        EXPECT_NEAR(bottom, corner * rise, 1.0) << "rise " << rise;
    }
}

TEST(CharacterTerrain, SlidesDownAFrictionlessSlopeAndRestsOnARoughOne) {
    for (const std::uint8_t friction : {std::uint8_t{0}, std::uint8_t{127}}) {
        TerrainFixture slope = fixtures::slope(0.5);
        slope.line(1).friction = friction;
        // Dropped from 25 above its resting height: at x = 500 the uphill corner meets the slope
        // at 255, which puts the centre at 275.
        OnTerrain run(std::move(slope), 500.0f, 300.0f);
        run.harness.step(60);
        const float settled = run.body->x;
        run.harness.step(30);
        // The slope rises to the right, so downhill is towards smaller x.
        if (friction == 0) {
            EXPECT_LT(run.body->x, settled - 5.0f) << "slides downhill";
        } else {
            EXPECT_NEAR(run.body->x, settled, 0.5f) << "stays";
        }
    }
}

TEST(CharacterTerrain, AHeroineOnALinkJumpsDownToTheLayerItLinks) {
    SceneHarness harness(tesk::test::onTerrain(fixtures::twoLayersWithLink()));
    GameScene& scene = harness.scene();
    auto& heroine = *scene.getPlayer();
    heroine.x = 0.0f;
    heroine.y = 100.0f;
    harness.step(40);
    // The jump below is only possible from the ground, so the test ends here if she has not landed
    // in 40 frames.
    ASSERT_GT(heroine.floorNormalY, 0.88f);
    EXPECT_EQ(heroine.layerPassMask, 2) << "wholly on the link of layer 1";
    EXPECT_EQ(scene.activeLayer, 1);
    // Down is already held when Jump comes a frame later, so that the two are read together as a
    // drop and not as a jump.
    harness.keys.hold(GameKey::Down, harness.frame(), harness.frame() + 5);
    harness.keys.press(GameKey::Jump, harness.frame() + 1);
    harness.step(120);
    EXPECT_EQ(heroine.layer, 0);
    // The scene's active layer has to follow her down.
    EXPECT_EQ(scene.activeLayer, 0);
    EXPECT_GT(heroine.floorNormalY, 0.88f);

    harness.step();
    // She is put down far from the link directly, and the following steps let the scene work out
    // the mask anew.
    heroine.x = 500.0f;
    harness.step(30);
    EXPECT_EQ(heroine.layerPassMask, 0) << "away from the link";
}

} // namespace
