// Objects of the world on the harness: a character's step and depth, registration on the active
// layer, effect carriers, mana orbs, damage numbers, hit-stop and delayed events.
#include "engine/core/MakeShared.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/CommonResource.h"
#include "game/scene/DamageEffect.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/DelayedEvent.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "game/scene/ManaObject.h"
#include "game/scene/Stage.h"
#include "game/scene/StopEffect.h"
#include "game/ui/EventPanel.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tesk::GameScene;
using tesk::HitManager;
using tesk::test::GameWorld;
using tesk::test::SceneHarness;
using tesk::test::TestFighter;
using tesk::test::TestListener;
using tesk::test::TestShot;

// The rows fix the order of a step. Vertical speed is damped first and gravity comes off
// afterwards: -10 * 0.99 = -9.9, and -9.9 - 0.75 = -10.65. Taking gravity first would give about
// -10.64 and fail the comparison.
TEST(CharacterStep, DampingGravityAndTheFrictionOfTheNextMove) {
    struct Row {
        float pushX, leftWall, rightWall, floor, gravity;
        int physicsOff;
        float wantVx, wantVy, wantFriction;
    };
    // Friction is floor times gravity plus the size of the push times the friction of the wall it
    // points at: the right wall for a positive push, the left for a negative one. The second row
    // gives 0.5 * 0.75 + 2 * 0.3 = 0.975. In the fourth row gravity is 0 and the push points at
    // the wall without friction, so the result is 0. The last row has physics off, which leaves
    // both speeds untouched and the friction at 0.
    const Row rows[] = {
        {0.0f, 0.0f, 0.0f, 0.5f, 0.75f, 0, 9.6f, -10.65f, 0.375f},
        {2.0f, 0.0f, 0.3f, 0.5f, 0.75f, 0, 9.6f, -10.65f, 0.975f},
        {-2.0f, 0.3f, 0.9f, 0.0f, 0.75f, 0, 9.6f, -10.65f, 0.6f},
        {2.0f, 0.3f, 0.0f, 0.5f, 0.0f, 0, 9.6f, -9.9f, 0.0f},
        {2.0f, 0.0f, 0.3f, 0.5f, 0.75f, 3, 10.0f, -10.0f, 0.0f},
    };
    SceneHarness harness;
    for (const Row& row : rows) {
        const auto body = vx::makeShared<TestFighter>(harness.scene(), 1);
        body->vx = 10.0f;
        body->vy = -10.0f;
        body->gravity = row.gravity;
        body->physicsOffFrames = row.physicsOff;
        body->leftWallFriction = row.leftWall;
        body->rightWallFriction = row.rightWall;
        body->floorFriction = row.floor;
        // The push is set from inside the update, so the expected friction also shows that the
        // step works friction out after the update has run.
        body->onUpdate = [&](TestFighter& self) { self.pushX = row.pushX; };
        body->step();
        EXPECT_FLOAT_EQ(body->vx, row.wantVx);
        EXPECT_FLOAT_EQ(body->vy, row.wantVy);
        EXPECT_FLOAT_EQ(body->frictionAmount, row.wantFriction)
            << "push " << row.pushX << " off " << row.physicsOff;
    }
}

// A fighter is built with NaN as its depth and takes the layer's depth in its first step, while a
// shot already has it when constructed. Code that reads a fighter's depth before that step gets
// NaN.
TEST(CharacterStep, DepthComesFromTheLayerOnTheFirstStepAShotHasItAtOnce) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    const float depth = scene.getStage()->getLayerDepth(2);
    const auto body = vx::makeShared<TestFighter>(scene, 2);
    // NaN compares unequal to everything, itself included, so an equality check could not express
    // this state.
    EXPECT_TRUE(std::isnan(body->depth));
    body->step();
    EXPECT_EQ(body->depth, depth);
    EXPECT_EQ(vx::makeShared<TestShot>(scene, 2, 0)->depth, depth);
}

TEST(CharacterRects, OnlyACharacterOnTheActiveLayerEntersTheHitPass) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    for (const int layer : {0, 1, 2}) {
        // One scene serves the three layers. Without the clear, the rectangles entered for the
        // active layer would still be counted on the layer after it, where none are expected.
        scene.hitManager().clear();
        const auto body = vx::makeShared<TestFighter>(scene, layer);
        const auto history = vx::makeShared<tesk::CollisionHistory>(scene.playFrames);
        body->addAttackRect(
            vx::makeShared<tesk::AttackRect>(0, tesk::WorldRect{0, 0, 1, 1}, tesk::AttackSpec{}, history));
        body->addDefenceRect(
            vx::makeShared<tesk::DefenceRect>(body.get(), 2, tesk::WorldRect{0, 0, 1, 1}, 0));
        // The fighter is not told whether it may register: the same two calls are made on each
        // layer, and the scene's active layer decides whether the lists hold one entry or none.
        const bool active = layer == scene.activeLayer;
        EXPECT_EQ(scene.hitManager().attacks(HitManager::Attacks::player).size(), active ? 1u : 0u) << layer;
        EXPECT_EQ(scene.hitManager().defences(HitManager::Defences::enemy).size(), active ? 1u : 0u) << layer;
    }
}

TEST(EffectObject, WaitsOutItsDelayThenUpdatesItsStepsInReopenedBrackets) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    tesk::EffectObject delayed(scene, 1, scene.createEffect(tesk::CommonEffect::hit, 0, 0, 0));
    // A delay of 3 swallows three whole steps, and the fourth is the first to update the handle.
    delayed.delayFrames = 3;
    // Starting the effect has already written to the log, so it is emptied to leave just the calls
    // made by the steps.
    GameWorld::instance().takeEffectLog();
    std::vector<std::size_t> updates;
    for (int i = 0; i < 4; ++i) {
        delayed.step();
        updates.push_back(GameWorld::instance().takeEffectCalls({"updateHandle"}).size());
    }
    EXPECT_EQ(updates, (std::vector<std::size_t>{0, 0, 0, 1}));

    tesk::EffectObject fast(scene, 1, scene.createEffect(tesk::CommonEffect::hit, 0, 0, 0));
    fast.stepsPerFrame = 3;
    GameWorld::instance().takeEffectLog();
    fast.step();
    // The first update uses the bracket that is already open. Each further one closes it, updates
    // and opens it again, so three steps make three updates and two end/begin pairs. The list ends
    // on beginUpdate because the frame's bracket has to be open again for whatever is updated
    // next.
    const std::vector<std::string> calls = {"updateHandle(#, 1)", "endUpdate()", "updateHandle(#, 1)",
                                            "beginUpdate()",      "endUpdate()", "updateHandle(#, 1)",
                                            "beginUpdate()"};
    EXPECT_EQ(GameWorld::instance().takeEffectCalls({"updateHandle", "endUpdate", "beginUpdate"}), calls);
    EXPECT_TRUE(fast.alive);
}

TEST(ManaObject, ValueChoosesEffectScaleAndPickupSound) {
    struct Row {
        std::int32_t value;
        const char* effect;
        const char* scale;
        const char* sound;
    };
    // The values sit on both sides of each boundary: 1 alone, 2 to 50, 51 to 500, and above that.
    // 501 falls back to the effect and sound of 1 instead of using a larger one. An empty scale
    // means that no setScale call may appear at all.
    const Row rows[] = {
        {1, "mana_1", "", "pi77"},          {2, "mana_10", "1.4", "cursor22"},
        {50, "mana_10", "1.4", "cursor22"}, {51, "mana_100", "2", "coin04"},
        {500, "mana_100", "2", "coin04"},   {501, "mana_1", "", "pi77"},
    };
    for (const Row& row : rows) {
        SceneHarness harness;
        GameScene& scene = harness.scene();
        // The orb is stepped by itself and the scene never is, so the test gives the player a
        // depth to home towards.
        scene.getPlayer()->depth = scene.getStage()->getLayerDepth(1) - 10.0f;
        GameWorld::instance().takeEffectLog();
        const auto orb = vx::makeShared<tesk::ManaObject>(scene, 1, 0.0f, 0.0f, row.value);
        std::vector<std::string> started = {std::string("play(data/effect/") + row.effect + ".efk, 0, 0, " +
                                            std::to_string(static_cast<int>(orb->z)) + ")"};
        if (*row.scale != '\0') {
            started.push_back(std::string("setScale(#, ") + row.scale + ", " + row.scale + ", " + row.scale +
                              ")");
        }
        // The log is read before the orb's first step, so effects started by the pickup cannot mix
        // with those of the spawn.
        EXPECT_EQ(GameWorld::instance().takeEffectCalls({"play", "setScale"}), started) << row.value;
        int age = 0;
        // The cap of 300 turns an orb that never arrives into a failed check instead of an endless
        // loop.
        while (orb->alive && age < 300) {
            orb->step();
            ++age;
            if (age < 40) {
                ASSERT_TRUE(orb->alive) << "picked up during the fly-out at age " << age;
            }
        }
        EXPECT_FALSE(orb->alive) << "never picked up";
        EXPECT_EQ(scene.mana, row.value);
        // The orb was never added to the scene, so the one object found here was put there by the
        // pickup.
        ASSERT_EQ(scene.objects().size(), 1u);
        const auto sounds = GameWorld::instance().sound.takeFiles();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back(), std::string("data/se/match/") + row.sound + ".wav") << row.value;
        // Just the first 27 characters are compared, which leaves the position in the call out of
        // the check.
        EXPECT_EQ(GameWorld::instance().takeEffectCalls({"play"}).back().substr(0, 27),
                  "play(data/effect/get_mana.e");
    }
}

// The homing step grows by 0.3 with each frame after homingStart, and the orb counts as picked up
// once that step is longer than the distance left. With homingStart 20 the step at age 40 is 20 *
// 0.3 = 6 units. The random start makes the exact age vary, so the test checks the rule for six
// seeds and not a fixed frame.
TEST(ManaObject, IsPickedUpOnTheFirstHomingStepLongerThanTheWayLeft) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    auto& player = *scene.getPlayer();
    player.depth = scene.getStage()->getLayerDepth(1) - 10.0f;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        // The seed must be set before the orb is built, because homingStart is already fixed when
        // the constructor returns.
        scene.seed(seed);
        tesk::ManaObject orb(scene, 1, 100.0f, 50.0f, 5);
        EXPECT_GE(orb.homingStart, 16);
        EXPECT_LE(orb.homingStart, 24);
        float way = 0.0f;
        while (orb.alive && orb.age < 300) {
            // The distance is taken before the step, so after the loop it holds what was left when
            // the final step began. Depth counts as well as x and y.
            way = std::hypot(std::hypot(player.x - orb.x, player.y - orb.y), player.depth - orb.z);
            orb.step();
        }
        ASSERT_FALSE(orb.alive) << "seed " << seed;
        EXPECT_GE(orb.age, 40);
        EXPECT_GT((orb.age - orb.homingStart) * 0.3f, way) << "seed " << seed;
        // One step earlier the orb was not yet picked up. The distance before that step is not
        // kept, so 80 units of slack stand for what it may have covered.
        EXPECT_LE((orb.age - 1 - orb.homingStart) * 0.3f, way + 80.0f) << "seed " << seed;
    }
}

TEST(DamageEffect, DigitsSizesFadeAndLifetime) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    struct Row {
        std::int32_t amount;
        std::vector<std::int32_t> digits;
        float scale;
    };
    // Digits are stored with the lowest first, so 1234 becomes 4, 3, 2, 1 and 200 keeps its two
    // leading zeros in the array. Zero still needs one digit, a negative amount is shown as 0, and
    // the largest 32-bit value fills ten places. The small scale belongs to the amounts shown as
    // 0.
    const Row rows[] = {
        {0, {0}, 0.5f},         {1234, {4, 3, 2, 1}, 1.5f},
        {200, {0, 0, 2}, 1.5f}, {2147483647, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}, 1.5f},
        {-5, {0}, 0.5f},
    };
    for (const Row& row : rows) {
        const tesk::DamageEffect number(scene, row.amount, 10.0f, 20.0f, 0.0f, 0xFFFF8080u, 1);
        // The digit array can be longer than the number, and digitCount says how much of it is
        // valid.
        const std::vector<std::int32_t> digits(number.digits.begin(),
                                               number.digits.begin() + number.digitCount);
        EXPECT_EQ(digits, row.digits) << row.amount;
        EXPECT_FLOAT_EQ(number.digitScale(), row.scale) << row.amount;
        EXPECT_EQ(number.y, 68.0f);
    }
    tesk::DamageEffect number(scene, 10, 0.0f, 0.0f, 0.0f, 0xFFFF8080u, 1);
    std::vector<float> pops;
    std::vector<std::uint32_t> alphas;
    std::vector<float> heights;
    int steps = 0;
    // Values are sampled before the step, so age 0 is included. The height at age 60 has to be
    // added after the loop, because the number is no longer alive by then.
    while (number.alive) {
        if (number.age == 1 || number.age == 30) {
            heights.push_back(number.y);
        }
        if (number.age <= 3) {
            pops.push_back(number.popFactor());
        }
        if (number.age == 29 || number.age == 30 || number.age == 59) {
            alphas.push_back(number.fadedColour() >> 24);
        }
        number.step();
        ++steps;
    }
    heights.push_back(number.y);
    EXPECT_EQ(steps, 60);
    ASSERT_EQ(heights.size(), 3u);
    // After its jittered first step it rises by 28, 27, ... 0 times 0.1333, then sinks by 1 and
    // then 2 times 0.1333 a step.
    EXPECT_NEAR(heights[1] - heights[0], 0.13333334f * (28 * 29 / 2), 0.01f);
    EXPECT_NEAR(heights[2] - heights[1], 0.13333334f * -(1 + 2 * 29), 0.01f);
    EXPECT_EQ(pops, (std::vector<float>{4, 3, 2, 1}));
    // The alpha is full up to age 30 and then falls evenly to 0 at age 60. At age 59 one thirtieth
    // is left: 255 / 30 = 8.5, cut to 8.
    EXPECT_EQ(alphas, (std::vector<std::uint32_t>{255, 255, 8}));
    EXPECT_EQ(number.fadedColour(), 0x00FF8080u) << "age 60";
}

// Which of the next updates ran (advanced play frames).
std::string ranUpdates(SceneHarness& harness, int count) {
    std::string ran;
    for (int i = 0; i < count; ++i) {
        // A frozen update leaves the play-frame counter where it was, so comparing it around the
        // step tells the two kinds apart.
        const int before = harness.scene().playFrames;
        harness.step();
        ran += harness.scene().playFrames > before ? 'r' : '-';
    }
    return ran;
}

TEST(HitStop, RequestStopFreezesTheUpdatesAfterIt) {
    struct Row {
        std::vector<int> requests;
        std::string ran;
    };
    // A request for N frames freezes N - 1 updates, so 5 gives four and 1 gives none, but 0 still
    // freezes one. Requests do not add up: the longest wins in either order, as {5, 3} and {2, 4}
    // show.
    const Row rows[] = {
        {{0}, "-rrrrr"}, {{1}, "rrrrrr"}, {{5}, "----rr"}, {{5, 3}, "----rr"}, {{2, 4}, "---rrr"},
    };
    // The rows share one harness. This works because six updates outlast the longest freeze, so
    // nothing is left over for the next row.
    SceneHarness harness;
    for (const Row& row : rows) {
        for (const int frames : row.requests) {
            harness.scene().requestStop(frames);
        }
        EXPECT_EQ(ranUpdates(harness, 6), row.ran) << row.requests.front();
        EXPECT_TRUE(harness.scene().stopList().empty());
    }
}

TEST(HitStop, AHitInFrameFFreezesFramesFPlus2ToFPlusN) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    const auto listener = vx::makeShared<TestListener>(scene);
    listener->onUpdate = [&](TestListener& self) {
        // The hit pass of this update starts the hit-stop, as a hit callback does.
        const auto body = vx::makeShared<TestFighter>(scene, 1);
        scene.addEnemy(body);
        body->onRegister = [&](TestFighter&) { tesk::StopEffect::spawn(4, scene); };
        // The listener ends itself after one update, so a single enemy is added.
        self.alive = false;
    };
    scene.addFrameListener(listener);
    // F is the first update; F + 1 runs and asks; F + 2 .. F + 4 freeze.
    EXPECT_EQ(ranUpdates(harness, 1), "r");
    // The enemy starts a stop whenever it registers. It is removed after the first update so that
    // a second stop cannot lengthen the freeze being measured.
    for (auto& enemy : scene.enemies()) {
        enemy->alive = false;
    }
    EXPECT_EQ(ranUpdates(harness, 5), "r---r");
}

TEST(HitStop, AStopEffectSpawnedInATimeStopFiresAfterIt) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    scene.requestTimeStop();
    harness.step();
    tesk::StopEffect::spawn(3, scene);
    // The time stop covers the step above and these 13 updates. The effect keeps its request until
    // it is over, so the freeze is not used up while time stands still.
    EXPECT_EQ(ranUpdates(harness, 13), std::string(13, 'r')) << "time stops, play frames run";
    EXPECT_TRUE(scene.stopList().empty()) << "the listener waited";
    EXPECT_EQ(ranUpdates(harness, 4), "r--r") << "the first free update asks, two freeze";
}

TEST(DelayedEvent, OpensItsEventAfterItsDelayAndRevivesADownedPartner) {
    struct Row {
        std::int32_t partnerHp;
        std::int32_t wantHp;
    };
    // A partner at 0 or below is brought back to 1, while one still standing keeps its value.
    const Row rows[] = {{-1, 1}, {0, 1}, {3, 3}};
    for (const Row& row : rows) {
        SceneHarness harness;
        GameScene& scene = harness.scene();
        // Panels opened while the scene was set up are taken out first, so that the count below
        // covers the event alone.
        harness.takeWindowPanels();
        scene.getPartner()->hp = row.partnerHp;
        const auto event = vx::makeShared<tesk::DelayedEvent>(scene, 9, 3);
        scene.addFrameListener(event);
        // With a delay of 3, two updates must change nothing: the partner is revived in the same
        // update that opens the event, not earlier.
        harness.step(2);
        EXPECT_TRUE(event->alive);
        EXPECT_EQ(scene.getPartner()->hp, row.partnerHp);
        harness.step();
        EXPECT_FALSE(event->alive);
        EXPECT_EQ(scene.getPartner()->hp, row.wantHp) << "from " << row.partnerHp;
        int events = 0;
        for (const auto& panel : harness.takeWindowPanels()) {
            // Other kinds of panel give a null pointer here and are not counted.
            const auto* opened = dynamic_cast<const tesk::EventPanel*>(panel.get());
            events += opened != nullptr && opened->eventNo() == 9 ? 1 : 0;
        }
        EXPECT_EQ(events, 1);
    }
}

} // namespace
