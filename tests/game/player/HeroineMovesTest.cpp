/*
 * Covers the wall jump and wall slide, the swoop, the hop between layers, the lock-on, and walking
 * and dashing on slopes. The fixture tests script keys against the update number from now() and
 * step the whole scene until the move has run its course. The slope tests build a scene for each
 * row, let her settle, then set her input counters by hand and call the walk or the action
 * directly, so that the velocity is read before a scene update can change it.
 */
#include "game/player/PlayerDashJump.h"
#include "game/player/PlayerSwoop.h"
#include "game/player/PlayerWallJump.h"
#include "game/player/PlayerZMove.h"
#include "game/scene/Stage.h"
#include "tests/game/player/HeroineFixture.h"
#include "tests/support/game/PinnedEnemy.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tesk::test {
namespace {

bool played(const std::vector<std::string>& files, const std::string& name) {
    return std::any_of(files.begin(), files.end(),
                       [&](const std::string& f) { return f.find(name) != std::string::npos; });
}

// The wall at x 200 stops her walking right; she starts at x 100.
class HeroineAtWallTest : public HeroineTest {
protected:
    HeroineAtWallTest() : HeroineTest(onEveryLayer(fixtures::floorAndWall()), 100.0f) {}

    // Jump with Right held the whole time until she falls against the wall.
    void jumpAgainstTheWall() {
        // Right stays held long after the jump, because the tests need her still pushing into the
        // wall. The loop waits until she is both falling and feeling the wall's friction, so
        // contact while she still rises does not end it; 80 updates bound the wait.
        harness.keys.hold(GameKey::Right, now(), now() + 400);
        harness.keys.hold(GameKey::Jump, now(), now() + 3);
        for (int i = 0; i < 80 && !(heroine().vy < 0.0f && heroine().rightWallFriction > 0.8f); ++i) {
            harness.step(1);
        }
        ASSERT_GT(heroine().rightWallFriction, 0.8f);
        ASSERT_FALSE(heroine().onGround());
    }
};

TEST_F(HeroineAtWallTest, JumpWhilePushingTheWallKicksOffIt) {
    jumpAgainstTheWall();
    voices.requests.clear();
    GameWorld::instance().sound.played.clear();
    harness.keys.press(GameKey::Jump, now());
    harness.step(1);
    ASSERT_NE(actionAs<PlayerWallJump>(), nullptr);
    EXPECT_TRUE(heroine().facingLeft);
    EXPECT_LT(heroine().vx, -14.0f);
    EXPECT_GT(heroine().vy, 15.0f);
    EXPECT_EQ(heroine().wallSlideFrames, 0);
    ASSERT_EQ(voices.requests.size(), 1u);
    EXPECT_EQ(voices.requests[0].path, "data/voice/sera2/sera086.ogg");
    EXPECT_TRUE(voices.requests[0].replaceEqual);
    EXPECT_TRUE(played(GameWorld::instance().sound.takeFiles(), "jump_2.wav")); // the right wall's sound
    // Ten steps have to carry her more than 80 units left, over 8 a step, against the held key.
    const float kickedFrom = heroine().x;
    harness.step(10);
    EXPECT_LT(heroine().x, kickedFrom - 80.0f); // away from the wall although Right is held
}

TEST_F(HeroineAtWallTest, WallSlideHoldsHerForTenFramesOfOneAirtime) {
    jumpAgainstTheWall();
    std::vector<float> fall;
    std::vector<int> slide;
    for (int i = 0; i < 14; ++i) {
        // y grows upwards, so a positive difference is the distance fallen in this step.
        const float before = heroine().y;
        harness.step(1);
        fall.push_back(before - heroine().y);
        slide.push_back(heroine().wallSlideFrames);
    }
    // The counter stays at 10 once the slide is used up and is 0 again after landing, so pushing
    // on against the wall earns no more frames.
    EXPECT_EQ(slide, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10}));
    for (int i = 0; i < 10; ++i) {
        EXPECT_LT(fall[static_cast<std::size_t>(i)], 1.0f) << "slide frame " << i + 1;
    }
    EXPECT_GT(fall[13], fall[11]); // then she falls
    // fall[9] is the last slide step, under 1 unit; two steps later she must fall more than ten
    // times as far.
    EXPECT_GT(fall[11], 10.0f * fall[9]);
    stepUntilLanded();
    EXPECT_EQ(heroine().wallSlideFrames, 0);
}

TEST_F(HeroineTest, SwoopBouncesOnceOffAnEnemyBelow) {
    auto enemy = vx::makeShared<PinnedEnemy>(scene(), heroine().layer, 0.0f, 100.0f, 64.0f, 128.0f);
    scene().addEnemy(enemy);
    heroine().y = 500.0f;
    heroine().vy = 0.0f;
    // Both jumps are marked as used, so the 1 checked after the bounce shows that one was given
    // back.
    heroine().jumpsUsed = 2;
    harness.step(2);
    harness.keys.hold(GameKey::Down, now(), now() + 100);
    harness.keys.press(GameKey::Jump, now());
    harness.step(1);
    ASSERT_NE(actionAs<PlayerSwoop>(), nullptr);
    EXPECT_LE(heroine().vy, -5.0f);
    for (int i = 0; i < 60 && enemy->hits.empty(); ++i) {
        harness.step(1);
    }
    ASSERT_EQ(enemy->hits.size(), 1u);
    const ReceivedHit& hit = enemy->hits[0];
    EXPECT_EQ(hit.power, 10);
    EXPECT_EQ(hit.reaction, 1);
    EXPECT_EQ(hit.combo, 10);
    EXPECT_FLOAT_EQ(hit.knockY, -1.0f);
    EXPECT_FLOAT_EQ(hit.attack.w, 42.0f);
    EXPECT_EQ(heroine().action, nullptr);
    EXPECT_FLOAT_EQ(heroine().vy, 18.0f);
    EXPECT_EQ(heroine().jumpsUsed, 1); // a double jump is there again
    EXPECT_EQ(heroine().physicsOffFrames, 2);
    const float bounceY = heroine().y;
    harness.step(8);
    EXPECT_GT(heroine().y, bounceY + 30.0f);
    harness.step(60);
    EXPECT_EQ(enemy->hits.size(), 1u);
}

class HeroineOnTwoLayersTest : public HeroineTest {
protected:
    HeroineOnTwoLayersTest() : HeroineTest(onTerrain(fixtures::twoLayersWithLink())) {}
};

TEST_F(HeroineOnTwoLayersTest, DownAndJumpOnTheLinkHopsToTheLayerInFront) {
    for (PlayerCharacter* h : {&heroine(), &partner()}) {
        h->layer = 1;
        h->depth = scene().getStage()->getLayerDepth(1);
    }
    scene().activeLayer = 1;
    harness.step(3);
    ASSERT_EQ(heroine().layerPassMask & 3, 2);
    const float startDepth = heroine().depth;
    const float targetDepth = scene().getStage()->getLayerDepth(0) - 1.0f;
    harness.keys.hold(GameKey::Down, now(), now());
    harness.keys.press(GameKey::Jump, now());
    harness.step(1);
    ASSERT_NE(actionAs<PlayerZMove>(), nullptr);
    // Her own layer changes on the first frame of the hop, but the scene's active layer follows
    // only when she lands on frame 19.
    EXPECT_EQ(heroine().layer, 0);
    harness.step(18); // move frame 18: in place, nearly at the new depth
    EXPECT_EQ(scene().activeLayer, 1);
    // The depth follows a quarter sine with a step of pi / 40. The first step ran frame 0, so this
    // is frame 18: sin(1.4137) = 0.988, about 99 % of the way; the next frame sets the exact
    // depth.
    EXPECT_NEAR(heroine().depth, startDepth + (targetDepth - startDepth) * std::sin(18.0f * 0.07853982f),
                1e-2);
    EXPECT_NEAR(heroine().x, 0.0f, 1e-3);
    // A value far from 0 makes the reset at the layer change visible.
    scene().layerFrames = 500;
    harness.step(1); // frame 19 on the floor of layer 0
    EXPECT_EQ(heroine().action, nullptr);
    EXPECT_EQ(scene().activeLayer, 0);
    EXPECT_FLOAT_EQ(heroine().depth, targetDepth);
    EXPECT_EQ(scene().layerFrames, 0);
}

TEST_F(HeroineTest, LockOnTakesTheNearestEnemyAndAgainDropsIt) {
    // The enemies stand at her height, so the distance is just the size of dx: 500 and 300 are
    // within the reach of 800, 900 is not.
    const auto at = [&](float dx) {
        auto enemy = vx::makeShared<PinnedEnemy>(scene(), scene().activeLayer, heroine().x + dx, heroine().y);
        scene().addEnemy(enemy);
        return enemy;
    };
    auto& sound = GameWorld::instance().sound;
    const auto pressTarget = [&] {
        sound.played.clear();
        harness.keys.press(GameKey::Target, now());
        harness.step(2);
        return sound.takeFiles();
    };
    // Nobody within 800: nothing happens, nothing is heard.
    const auto far = at(900.0f);
    auto files = pressTarget();
    EXPECT_EQ(heroine().getTarget(), nullptr);
    EXPECT_FALSE(played(files, "chari"));
    const auto second = at(-500.0f);
    const auto nearest = at(300.0f);
    files = pressTarget();
    EXPECT_EQ(heroine().getTarget(), nearest);
    EXPECT_TRUE(played(files, "chari11"));
    files = pressTarget();
    EXPECT_EQ(heroine().getTarget(), nullptr);
    EXPECT_TRUE(played(files, "chari08"));
    // A target that leaves the active layer is dropped.
    pressTarget();
    nearest->layer = scene().activeLayer + 1;
    harness.step(1);
    EXPECT_EQ(heroine().getTarget(), nullptr);
}

// Walking on the slope: only a downhill on the side she walks toward pulls her down.
TEST(HeroineOnSlopes, WalkPullsDownOnlyTowardADownhill) {
    struct Row {
        double rise;
        bool walkLeft;
        bool downhillAhead;
    };
    for (const Row row : {Row{0.2, true, true}, Row{0.2, false, false}, Row{0.5, true, true},
                          Row{0.5, false, false}, Row{-0.2, true, false}, Row{-0.2, false, true}}) {
        SceneHarness harness(onEveryLayer(fixtures::slope(row.rise)));
        PlayerCharacter& h = *harness.scene().getPlayer();
        h.x = 500.0f;
        h.y = static_cast<float>(500.0 * row.rise) + 120.0f;
        harness.step(60);
        ASSERT_TRUE(h.onGround()) << row.rise;
        const float rise = row.walkLeft ? h.riseLeft : h.riseRight;
        // A rise is measured in the direction she walks: on the 0.2 slope the left side has a
        // negative rise and the right side does not.
        EXPECT_EQ(rise < 0.0f, row.downhillAhead) << row.rise << " left " << row.walkLeft;
        // With the input set by hand and both speeds at 0, the result comes from this one
        // updateWalk call. Downhill, vy is the negative rise times the horizontal speed; uphill it
        // stays 0.
        h.holdCounters.fill(0);
        h.holdCounters[static_cast<std::size_t>(row.walkLeft ? HoldKey::left : HoldKey::right)] = 3;
        h.walkDirection = row.walkLeft ? 1 : 2;
        h.vx = 0.0f;
        h.vy = 0.0f;
        h.updateWalk();
        const float a = std::abs(h.vx);
        ASSERT_GT(a, 0.1f);
        EXPECT_NEAR(h.vy, row.downhillAhead ? rise * a : 0.0f, 1e-4) << row.rise << " left " << row.walkLeft;
    }
}

TEST(HeroineOnSlopes, DashFollowsAGentleSlopeAndRunsFlatUpASteepOne) {
    for (const double rise : {0.2, 0.5}) {
        SceneHarness harness(onEveryLayer(fixtures::slope(rise)));
        PlayerCharacter& h = *harness.scene().getPlayer();
        h.x = 300.0f;
        h.y = static_cast<float>(300.0 * rise) + 120.0f;
        harness.step(60);
        ASSERT_TRUE(h.onGround());
        h.holdCounters.fill(0);
        h.holdCounters[static_cast<std::size_t>(HoldKey::right)] = 3;
        h.setAction(vx::makeShared<PlayerDashJump>(h, false), -1);
        h.action->update();
        h.action->update();
        // The terrain's rise value is the sine of the slope.
        const float s = h.riseRight;
        EXPECT_NEAR(s, rise / std::sqrt(1.0 + rise * rise), 1e-3);
        if (rise < 0.4) {
            // The direction (1, s) is scaled to length 1, and the vertical speed uses 17.82 in
            // place of 18. For a rise of 0.2, s is 0.196 and n is 0.981, giving vx 17.66 and vy
            // 3.43.
            const float n = 1.0f / std::sqrt(s * s + 1.0f);
            EXPECT_NEAR(h.vx, 18.0f * n, 1e-3);
            EXPECT_NEAR(h.vy, 17.82f * s * n, 1e-3);
        } else {
            // At a rise of 0.5 the sine is 0.447, and the dash ignores the slope and keeps its
            // full 18 horizontally.
            EXPECT_FLOAT_EQ(h.vx, 18.0f);
            EXPECT_FLOAT_EQ(h.vy, 0.0f);
        }
    }
}

} // namespace
} // namespace tesk::test
