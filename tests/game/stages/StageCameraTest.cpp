// The camera every stage shares, one frame at a time on a fixture stage: the follow step by
// distance, the depth offset a target gives, and the height it eases toward.
#include "game/player/PlayerCharacter.h"
#include "tests/support/game/EnemyDummies.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tesk::test {
namespace {

class StageCameraTest : public ::testing::Test {
protected:
    StageCameraTest() {
        heroine().x = 500.0f;
        heroine().y = 80.5f;
        heroine().vx = 0.0f;
    }

    PlayerCharacter& heroine() { return *harness.scene().getPlayer(); }
    Stage& stage() { return harness.stage(); }

    SceneHarness harness;
};

// The camera d pixels left of the heroine moves min((d + 4)^2 x 0.01, 100), or lands on her when
// that step would pass her.
TEST_F(StageCameraTest, FollowStepGrowsWithTheDistanceUpToAHundredPixels) {
    const struct Case {
        float distance;
        float moved; // < 0: lands on the heroine
    } cases[] = {{0.1f, -1.0f},  {5.0f, 0.81f},    {50.0f, 29.16f},
                 {95.0f, -1.0f}, {100.0f, 100.0f}, {400.0f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const float start = heroine().x - c.distance;
        stage().cameraX = start;
        stage().cameraY = heroine().y;
        stage().updateCamera();
        if (c.moved < 0.0f) {
            EXPECT_EQ(stage().cameraX, heroine().x);
        } else {
            EXPECT_NEAR(stage().cameraX - start, c.moved, 1e-3f);
        }
        EXPECT_EQ(stage().cameraY, heroine().y);
    }
}

// A target 200 pixels away pulls the focus plane 300 nearer than the layer, one 700 pixels away
// pushes it 300 back, none keeps it 100 back; depth and height ease toward what that asks.
TEST_F(StageCameraTest, TargetDistanceSetsTheDepthOffsetAndTheHeightFollows) {
    const float layerDepth = stage().getLayerDepth(heroine().layer);
    const struct Case {
        const char* name;
        float targetDistance; // < 0: no target
        float offset;
    } cases[] = {
        {"near target", 200.0f, 300.0f}, {"far target", 700.0f, -300.0f}, {"no target", -1.0f, -100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::SharedPtr<StandingEnemy> target;
        if (c.targetDistance >= 0.0f) {
            target = vx::makeShared<StandingEnemy>(harness.scene(), heroine().x + c.targetDistance,
                                                   heroine().y, heroine().layer);
        }
        heroine().setTarget(target);
        stage().cameraX = heroine().x;
        stage().cameraY = heroine().y;
        for (int frame = 0; frame < 400; ++frame) {
            stage().updateCamera();
        }
        EXPECT_EQ(stage().depthOffset, c.offset);
        EXPECT_EQ(stage().cameraDepth, layerDepth + c.offset);
        EXPECT_NEAR(stage().cameraHeight, 250.0f - c.offset * 0.41666666f + 150.0f, 1e-3f);
        heroine().setTarget({});
    }
}

} // namespace
} // namespace tesk::test
