// Hit reactions of fighting characters: damage at the combo rate with armour, the reaction
// conversions, the stagger, launch and knock-down scripts, the wall bounce's refusals, armour
// regeneration and the invulnerable frames' timing against the hit pass.
#include "engine/core/MakeShared.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/EffectObject.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tesk::AttackRect;
using tesk::AttackSpec;
using tesk::FightingCharacter;
using tesk::test::GameWorld;
using tesk::test::SceneHarness;
using tesk::test::TestFighter;

// Fighters standing on flat ground at depth 0 in a scene of their own.
class Fighters : public ::testing::Test {
protected:
    // The fighter is not added to the scene, so it moves only when a test calls its step and no
    // terrain acts on it. That is why the ground is given by hand: a normal of 1 stands until a
    // test changes it.
    vx::SharedPtr<TestFighter> fighter(std::int32_t hp = 100) {
        const auto made = vx::makeShared<TestFighter>(harness.scene(), 0, hp);
        made->depth = 0.0f;
        made->floorNormalY = 1.0f;
        return made;
    }

    // The fighters refer to this harness's scene. Each test gets a fresh fixture and with it a
    // fresh scene.
    SceneHarness harness;
};

using ReceiveAttack = Fighters;
using SetHitReaction = Fighters;
using ReactionScripts = Fighters;
using WallBounce = Fighters;
using Armour = Fighters;
using Invulnerability = Fighters;
using Revive = Fighters;

AttackRect attackOf(const AttackSpec& spec) {
    // Static, so that it outlives the returned rect whatever the history keeps of it.
    static const std::int32_t frames = 0;
    return AttackRect(0, {0, 0, 1, 1}, spec, vx::makeShared<tesk::CollisionHistory>(frames));
}

// Rows whose hit leaves no armour or no hit points, so no armour effect is shown.
TEST_F(ReceiveAttack, DamageAtTheComboRateAfterArmourAndThenTheReaction) {
    // The attack's numbers, the fighter before the hit, and the fighter after it.
    struct Row {
        const char* what;
        std::int32_t power, armourDamage, rateDrop, rateFloor;
        std::int32_t comboRate, armour, extraArmour, hp;
        std::int32_t wantHp, wantArmour, wantExtra, wantRate;
        bool wantReaction;
    };
    // Damage is power times a rate in percent, with the rate taken before this hit lowers it: 100
    // at rate 50 deals 50, and only then does the rate drop by 30 to 20. With armour the floor is
    // used instead: 100 at floor 20 deals 20 and takes hp from 10 to -10. Armour damage of 3
    // against 2 extra and 5 normal armour uses up the extra and leaves 4.
    const Row rows[] = {
        {"power 1 at rate 10 rounds up to 1", 1, 0, 0, 10, 10, 0, 0, 100, 99, 0, 0, 10, true},
        {"power 0 deals nothing but reacts", 0, 0, 5, 0, 100, 0, 0, 100, 100, 0, 0, 95, true},
        {"rate is the combo rate above the floor", 100, 0, 30, 20, 50, 0, 0, 100, 50, 0, 0, 20, true},
        {"rate 0 and floor 0 still deal 1", 100, 0, 10, 0, 0, 0, 0, 100, 99, 0, 0, 0, true},
        {"armour makes the floor the rate", 100, 3, 10, 20, 100, 5, 0, 10, -10, 2, 0, 90, true},
        {"extra armour goes first", 100, 3, 0, 50, 100, 5, 2, 5, -45, 4, 0, 100, true},
        {"unbreakable armour stays", 10, 1000, 0, 100, 100, 100000000, 0, 1, -9, 100000000, 0, 100, true},
        {"negative power is ignored", -1, 3, 10, 0, 100, 5, 0, 100, 100, 5, 0, 100, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The local variable hides the fixture's method of the same name, so the call needs this.
        const auto fighter = this->fighter(row.hp);
        fighter->comboRate = row.comboRate;
        fighter->armour = row.armour;
        fighter->extraArmour = row.extraArmour;
        AttackSpec spec;
        spec.reactionType = 2;
        spec.power = row.power;
        spec.armourDamage = row.armourDamage;
        spec.rateDrop = row.rateDrop;
        spec.rateFloor = row.rateFloor;
        // A value other than 0, so that the stun shows whether the reaction was set at all.
        spec.stunFrames = 7;
        fighter->receiveAttack(attackOf(spec));
        EXPECT_EQ(fighter->hp, row.wantHp);
        EXPECT_EQ(fighter->armour, row.wantArmour);
        EXPECT_EQ(fighter->extraArmour, row.wantExtra);
        EXPECT_EQ(fighter->comboRate, row.wantRate);
        EXPECT_EQ(fighter->hitThisFrame, row.wantReaction);
        EXPECT_EQ(fighter->stunFrames, row.wantReaction ? 7 : 0);
        // Counts the whole damage, even the part below 0 hp: from 10 to -10 is 20.
        EXPECT_EQ(fighter->comboDamage, row.hp - row.wantHp);
    }
}

TEST_F(ReceiveAttack, AHitTheArmourTakesShowsItsEffectAndSoundAndNoReaction) {
    const auto fighter = this->fighter(100);
    // Three points of armour damage leave 2 and the fighter keeps hp, which is what makes the
    // armour absorb the reaction.
    fighter->armour = 5;
    AttackSpec spec;
    spec.reactionType = 1;
    spec.power = 100;
    spec.armourDamage = 3;
    spec.rateDrop = 20;
    spec.rateFloor = 30;
    spec.stunFrames = 9;
    // The world is shared by all tests, so effects and sounds noted earlier have to be thrown away
    // before the hit.
    GameWorld::instance().takeEffectLog();
    GameWorld::instance().sound.played.clear();
    fighter->receiveAttack(attackOf(spec));
    EXPECT_EQ(fighter->hp, 70) << "the rate floor is the rate while armour holds";
    EXPECT_EQ(fighter->armour, 2);
    // The drop of 20 is not applied, because a hit that the armour takes does not continue the
    // combo.
    EXPECT_EQ(fighter->comboRate, 100);
    EXPECT_FALSE(fighter->hitThisFrame);
    EXPECT_EQ(fighter->stunFrames, 0);
    EXPECT_EQ(GameWorld::instance().takeEffectCalls({"play"}),
              std::vector<std::string>{"play(data/effect/hit_armor.efk, 0, 0, 0)"});
    ASSERT_EQ(harness.scene().objects().size(), 1u) << "the effect rides an effect object";
    const auto& sounds = GameWorld::instance().sound.played;
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].file, "data/se/match/hit60.wav");
    EXPECT_FLOAT_EQ(sounds[0].volume, 1.0f);
}

TEST_F(SetHitReaction, AStaggerOffTheGroundInALaunchOrAtNoHpBecomesALaunch) {
    struct Row {
        const char* what;
        std::uint8_t type;
        float floorNormalY;
        std::uint8_t reactionBefore;
        std::int32_t comboBefore;
        std::int32_t hp;
        std::uint8_t wantType;
        std::int32_t wantBounces;
    };
    // A stagger stays one only on the ground, with hp left and outside a running launch. A normal
    // of exactly 0.88 already counts as air. Reaction 2 alone does not mean launched: with the
    // timer at 0 it does, with -1 the combo is over and the stagger stands. Launches and binds
    // keep their type, and type 3 brings one bounce.
    const Row rows[] = {
        {"stagger on the ground", 1, 1.0f, 0, -1, 10, 1, 0},
        {"stagger in the air", 1, 0.88f, 0, -1, 10, 2, 0},
        {"stagger while launched", 1, 1.0f, 2, 0, 10, 2, 0},
        {"stagger after a launch's combo ended", 1, 1.0f, 2, -1, 10, 1, 0},
        {"stagger at 0 hp", 1, 1.0f, 0, -1, 0, 2, 0},
        {"launch with a bounce", 3, 1.0f, 0, -1, 10, 3, 1},
        {"bind", 4, 0.5f, 0, -1, 10, 4, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto fighter = this->fighter(row.hp);
        fighter->floorNormalY = row.floorNormalY;
        fighter->reactionType = row.reactionBefore;
        fighter->comboTimer = row.comboBefore;
        // The speed and both counters start away from 0, so that the resets checked below cannot
        // pass by chance.
        fighter->vx = 3.0f;
        fighter->downFrames = 9;
        fighter->groundFrames = 4;
        fighter->setHitReaction(row.type, 6, 30, -2.0f, 5.0f);
        EXPECT_EQ(fighter->reactionType, row.wantType);
        EXPECT_EQ(fighter->bouncesLeft, row.wantBounces);
        // The body stands still during the stun; the knock is only stored and becomes its speed
        // when the stun ends.
        EXPECT_EQ(fighter->vx, 0.0f);
        EXPECT_EQ(fighter->knockX, -2.0f);
        EXPECT_EQ(fighter->knockY, 5.0f);
        EXPECT_EQ(fighter->stunFrames, 6);
        EXPECT_EQ(fighter->comboTimer, 30);
        EXPECT_EQ(fighter->downFrames, 0);
        EXPECT_EQ(fighter->groundFrames, 0);
        EXPECT_TRUE(fighter->hitThisFrame);
    }
}

// Steps until the combo timer is -1 again (at most limit steps); the steps taken.
int stepsUntilFree(TestFighter& fighter, int limit = 200) {
    int steps = 0;
    // The limit turns a timer that never ends into a wrong count instead of an endless loop.
    while (fighter.comboTimer != -1 && steps < limit) {
        fighter.step();
        ++steps;
    }
    return steps;
}

TEST_F(ReactionScripts, AStaggerPushesAlongTheGroundWhenTheStunEndsThenFrees) {
    const auto fighter = this->fighter();
    fighter->setHitReaction(1, 3, 10, 4.0f, 9.0f);
    fighter->step();
    fighter->step();
    EXPECT_EQ(fighter->vx, 0.0f) << "still stunned";
    // The third step uses up the stun of 3 and applies the stored knock in the same step.
    fighter->step();
    EXPECT_EQ(fighter->vx, 4.0f);
    EXPECT_EQ(fighter->vy, 0.0f) << "knockY is not used on the ground";
    EXPECT_EQ(fighter->reactionType, 1);
    EXPECT_FALSE(fighter->facingLeft);
    // The facing and the ledge guard follow one step after the push has begun.
    fighter->step();
    EXPECT_TRUE(fighter->facingLeft) << "pushed right, faces left";
    EXPECT_TRUE(fighter->stopAtLedge);
    // The timer does not run during the stun. The step after it takes 10 to 9, eight more bring it
    // to 1, and the ninth skips 0.
    EXPECT_EQ(stepsUntilFree(*fighter), 9) << "the timer goes from 1 straight to -1";
}

TEST_F(ReactionScripts, AStaggerDownASlopeFollowsIt) {
    const auto fighter = this->fighter();
    // The ground falls by 0.5 for each unit to the left. At 4 a frame that is -2, and a further
    // 0.001 presses the body downward.
    fighter->riseLeft = -0.5f;
    fighter->setHitReaction(1, 1, 10, -4.0f, 9.0f);
    fighter->step();
    EXPECT_EQ(fighter->vx, -4.0f);
    EXPECT_FLOAT_EQ(fighter->vy, -2.001f);
}

// A launch that lands at once: 12 frames on the ground, then the knock-down.
void launchOntoTheGround(TestFighter& fighter, std::int32_t combo) {
    // A stun of 1 ends with the first step, which turns the knock into speed.
    fighter.setHitReaction(2, 1, combo, 3.0f, 5.0f);
    fighter.step();
    EXPECT_EQ(fighter.vy, 5.0f);
    // Stands in for the landing: no terrain move acts on this fighter, so the upward speed would
    // otherwise stay.
    fighter.vy = 0.0f;
}

TEST_F(ReactionScripts, ALaunchLiesTwelveFramesThenIsKnockedDownThenFree) {
    const auto fighter = this->fighter();
    launchOntoTheGround(*fighter, 30);
    // Eleven steps bring the ground count just short of the twelve that trigger the knock-down.
    for (int i = 1; i < 12; ++i) {
        fighter->step();
    }
    EXPECT_EQ(fighter->groundFrames, 11);
    EXPECT_EQ(fighter->downFrames, 0);
    fighter->step();
    EXPECT_EQ(fighter->downFrames, 39);
    EXPECT_EQ(fighter->invulnerableFrames, 60);
    // The knock-down ends the combo early: the 30 frames could not have run out in these twelve
    // steps. The timer waits at 0, not -1, until the down frames are over.
    EXPECT_EQ(fighter->comboTimer, 0);
    EXPECT_EQ(stepsUntilFree(*fighter), 39);
}

TEST_F(ReactionScripts, WithoutKnockDownALaunchGetsUpOnceItsTimerHasRunOut) {
    const auto fighter = this->fighter();
    fighter->knockDownOnLanding = false;
    launchOntoTheGround(*fighter, 5);
    // The combo of 5 is over long before, yet the fighter lies for the full 12 ground frames
    // before it is free.
    EXPECT_EQ(stepsUntilFree(*fighter), 12);
    EXPECT_EQ(fighter->downFrames, 0);
    EXPECT_EQ(fighter->invulnerableFrames, 0);
}

TEST_F(ReactionScripts, ALaunchInTheAirStopsOnTheFloorAndCountsNoGroundFrames) {
    const auto fighter = this->fighter();
    // Well below the limit of 0.88, so the fighter counts as airborne and the second step runs the
    // flight part of the script.
    fighter->floorNormalY = 0.3f;
    fighter->setHitReaction(2, 1, 30, 3.0f, 5.0f);
    fighter->step();
    fighter->step();
    EXPECT_TRUE(fighter->stopOnFloor);
    EXPECT_EQ(fighter->groundFrames, 0);
}

// A reaction-3 hit whose stun has ended against a wall; the bounce's own checks refuse it before
// anything is shown.
TEST_F(WallBounce, NoBounceWhenTheMoveKeptItsEnergyOrThereWasNoMotion) {
    struct Row {
        const char* what;
        float prevVx, prevVy, lastMoveX, lastMoveY;
    };
    const Row rows[] = {
        {"three quarters of the energy kept along the path", 4.0f, 0.0f, 4.0f, 2.0f},
        {"no velocity in the previous step", 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto fighter = this->fighter();
        // A stun of 0 lets the very first step reach the bounce's checks.
        fighter->setHitReaction(3, 0, 30, 0.0f, 0.0f);
        // The contact and the motion of the previous step are set by hand, since no terrain move
        // runs here.
        fighter->hitTerrain = true;
        fighter->prevVx = row.prevVx;
        fighter->prevVy = row.prevVy;
        fighter->lastMoveX = row.lastMoveX;
        fighter->lastMoveY = row.lastMoveY;
        fighter->step();
        // A refused bounce must not be used up: it stays available for a later contact in the same
        // launch.
        EXPECT_EQ(fighter->bouncesLeft, 1);
        EXPECT_TRUE(fighter->mayBounce);
        EXPECT_EQ(fighter->physicsOffFrames, 0);
    }
}

// A launch-with-bounce knocked into the wall of the floor-and-wall fixture, through the scene's
// own step and terrain move.
TEST(WallBounceOnAWall, ReflectsOnceWithItsEffectsShakeAndSound) {
    SceneHarness harness(tesk::test::onTerrain({{}, tesk::test::fixtures::floorAndWall()}));
    tesk::GameScene& scene = harness.scene();
    const auto fighter = vx::makeShared<TestFighter>(scene, 1);
    fighter->x = 185.0f;
    fighter->y = 100.0f;
    // At 12 a frame the body would reach 197, so the wall at 200 holds it at 190 in the first
    // step. The bounce itself follows in the next one.
    fighter->setHitReaction(FightingCharacter::launchWithBounce, 1, 30, 12.0f, 0.0f);
    scene.addEnemy(fighter);
    harness.step();
    ASSERT_TRUE(fighter->hitTerrain);
    EXPECT_FLOAT_EQ(fighter->x, 190.0f) << "stopped at the wall";
    // Only the effects and sounds of the second step are wanted, so whatever the first one left is
    // dropped.
    GameWorld::instance().takeEffectLog();
    GameWorld::instance().sound.played.clear();
    harness.step();
    const std::vector<std::string> placed = {
        "play(data/effect/bound_effect.efk, 190, 100, 0)",
        "addLocation(#, 10, 0, 0)",
        "setRotation(#, 0, 0, 1, 1.5707964)",
        "play(data/effect/smash_hit.efk, 190, 100, 0)",
    };
    // The effect is played at the body's centre at 190 and then moved by half the width, 10, onto
    // the wall at 200. The rotation is a quarter turn about the z axis.
    EXPECT_EQ(GameWorld::instance().takeEffectCalls({"play", "addLocation", "setRotation"}), placed)
        << "the bound effect on the box's edge at the wall, turned away from it";
    const std::vector<tesk::test::PlayedSound> sounds = {{"data/se/match/hit63.wav", 0.6f, 0.0f}};
    EXPECT_EQ(GameWorld::instance().sound.played, sounds);
    // The speed comes back reversed at 0.4 of its size: 12 becomes -4.8.
    EXPECT_FLOAT_EQ(fighter->vx, -4.8f);
    EXPECT_EQ(fighter->vy, 0.0f);
    EXPECT_EQ(fighter->bouncesLeft, 0);
    EXPECT_FALSE(fighter->mayBounce);
    EXPECT_EQ(fighter->physicsOffFrames, 11) << "12, less the terrain move of the frame";
    EXPECT_EQ(fighter->comboTimer, 29);
    EXPECT_EQ(scene.shake.frames, 8);
    EXPECT_EQ(scene.shake.amplitudeX, 33.0f);
}

TEST_F(Armour, ComesBackOnePointEveryTwentyFramesFromEightyOutOfCombo) {
    const auto fighter = this->fighter();
    fighter->armourMax = 2;
    // Calls regenerateArmour directly with chosen counts, so no other part of the step has a say.
    // Frames 61 to 79 contain none that pays out.
    for (int frames = 61; frames <= 79; ++frames) {
        fighter->framesOutOfCombo = frames;
        fighter->regenerateArmour();
    }
    EXPECT_EQ(fighter->armour, 0);
    // Three paying frames come, but the third finds the armour already at its maximum of 2.
    for (int frames : {80, 100, 120}) {
        fighter->framesOutOfCombo = frames;
        fighter->regenerateArmour();
    }
    EXPECT_EQ(fighter->armour, 2) << "capped at armourMax";
    fighter->hp = 0;
    fighter->regenerateArmour();
    // At 0 hp the armour is not merely left as it was but taken away.
    EXPECT_EQ(fighter->armour, 0);
}

TEST_F(Armour, TheStepCountsFramesOutOfCombo) {
    const auto fighter = this->fighter();
    fighter->armourMax = 5;
    // The step raises the count before it regenerates, so the 80th step is the first to give a
    // point.
    for (int i = 0; i < 79; ++i) {
        fighter->step();
    }
    EXPECT_EQ(fighter->armour, 0);
    fighter->step();
    EXPECT_EQ(fighter->armour, 1);
}

TEST_F(Invulnerability, OneFrameLeftAtTheStepCanBeHitInThatFramesPassTwoCannot) {
    AttackSpec spec;
    spec.power = 10;
    spec.rateFloor = 100;
    for (const auto& [frames, hit] : {std::pair{1, true}, std::pair{2, false}}) {
        const auto fighter = this->fighter();
        fighter->invulnerableFrames = frames;
        // The step takes one frame off before the hit comes in: 1 becomes 0 and the hit lands, 2
        // becomes 1 and it does not.
        fighter->step();
        fighter->receiveAttack(attackOf(spec));
        EXPECT_EQ(fighter->hp < 100, hit) << frames << " invulnerable frames";
    }
}

TEST_F(Revive, StandsADownedFighterUpWithOneHp) {
    // The one hp given is capped by the maximum, so a fighter whose maximum is 0 stays at 0.
    for (const auto& [maxHp, wantHp] : {std::pair{100, 1}, std::pair{0, 0}}) {
        const auto fighter = this->fighter(maxHp);
        fighter->hp = -20;
        fighter->comboTimer = 5;
        fighter->comboRate = 20;
        fighter->stunFrames = 3;
        fighter->downFrames = 10;
        fighter->invulnerableFrames = 4;
        fighter->comboDamage = 120;
        fighter->reviveFromDown();
        EXPECT_EQ(fighter->hp, wantHp);
        EXPECT_EQ(fighter->comboTimer, -1);
        EXPECT_EQ(fighter->comboRate, 100);
        // The counters do not go below 0, so a sum of 0 means each of them has been cleared.
        EXPECT_EQ(fighter->stunFrames + fighter->downFrames + fighter->invulnerableFrames, 0);
        // The damage of the combo survives the revival, unlike the rate and the timer.
        EXPECT_EQ(fighter->comboDamage, 120);
    }
}

} // namespace
