/*
 * Runs the heroine through her everyday rules: walking, jumping, dashing, crouching, swapping,
 * helping a downed partner, taking damage, choosing targets, saving and playing voices. Movement
 * tests script keys for update numbers counted from now() and step the scene up to the update they
 * judge, so step counts and key times have to be changed together. Tests of a single rule set
 * fields and call the method directly. heroine() and partner() look up the scene's current pair on
 * every call, so a test that crosses a swap keeps its own pointer to Sera.
 */
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerDashJump.h"
#include "game/player/PlayerFreeFall.h"
#include "game/player/PlayerHelp.h"
#include "game/player/PlayerSquart.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/player/SwapEffect.h"
#include "game/scene/GameScene.h"
#include "tests/game/player/HeroineFixture.h"
#include "tests/support/game/TestBinder.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <optional>

namespace tesk::test {
namespace {

TEST_F(HeroineTest, WalksJumpsAndLands) {
    ASSERT_TRUE(heroine().onGround());
    // A hold includes both ends: now() to now() + 20 is 21 updates, so Right is up again when Jump
    // is pressed.
    harness.keys.hold(GameKey::Right, now(), now() + 20);
    harness.step(21);
    EXPECT_GT(heroine().x, 100.0f);
    EXPECT_FALSE(heroine().facingLeft);
    harness.keys.press(GameKey::Jump, now());
    harness.step(1);
    EXPECT_FLOAT_EQ(heroine().vy, 16.0f - 0.0f); // set after the step's gravity
    EXPECT_EQ(heroine().jumpsUsed, 1);
    ASSERT_FALSE(voices.requests.empty());
    EXPECT_EQ(voices.requests.back().path, "data/voice/sera2/sera085.ogg");
    EXPECT_EQ(voices.requests.back().priority, 10);
    EXPECT_EQ(voices.requests.back().channel, 0);
    harness.step(5);
    EXPECT_GT(heroine().y, 100.0f);
    harness.step(80);
    EXPECT_TRUE(heroine().onGround());
    EXPECT_EQ(heroine().jumpsUsed, 0);
}

TEST_F(HeroineTest, JumpPressedDuringHitStopFiresAfterIt) {
    heroine().physicsOffFrames = 4;
    // The press falls on the second update, inside the four frames without physics. It has to be
    // remembered, as the jump shows only in the second group of three steps.
    harness.keys.press(GameKey::Jump, now() + 1);
    harness.step(3);
    EXPECT_EQ(heroine().action, nullptr);
    EXPECT_TRUE(heroine().onGround());
    harness.step(3);
    EXPECT_EQ(heroine().jumpsUsed, 1);
    EXPECT_GT(heroine().y, 81.0f);
}

TEST_F(HeroineTest, DoubleTapDashesWithinThirteenFrames) {
    for (const auto& [gap, dashes] : {std::pair{13, true}, std::pair{14, false}}) {
        heroine().clearAction();
        heroine().dashesUsed = 0;
        // Twenty idle updates are more than the window of 13, so the last tap of the row before
        // cannot pair with this row's first.
        harness.step(20);
        const int first = now();
        harness.keys.press(GameKey::Right, first);
        harness.keys.press(GameKey::Right, first + gap);
        harness.step(gap + 1);
        EXPECT_EQ(actionAs<PlayerDashJump>() != nullptr, dashes) << "gap " << gap;
    }
}

TEST_F(HeroineTest, DoubleJumpOnlyOnceAirborne) {
    // The key is up for one update at now() + 16, which makes + 17 a new press. The third press at
    // + 23 falls in the last six steps, where another jump would have set vy back to 18.
    harness.keys.hold(GameKey::Jump, now(), now() + 15);
    harness.keys.press(GameKey::Jump, now() + 17);
    harness.keys.press(GameKey::Jump, now() + 23);
    harness.step(17);
    EXPECT_EQ(heroine().jumpsUsed, 1);
    ASSERT_FALSE(heroine().onGround());
    harness.step(1);
    EXPECT_EQ(heroine().jumpsUsed, 2);
    EXPECT_FLOAT_EQ(heroine().vy, 18.0f);
    harness.step(6);
    EXPECT_LT(heroine().vy, 18.0f); // the third press does nothing
    EXPECT_EQ(heroine().jumpsUsed, 2);
}

TEST_F(HeroineTest, CrouchCountsFramesAndEndsOnRelease) {
    harness.keys.hold(GameKey::Down, now(), now() + 59);
    harness.step(60);
    EXPECT_NE(actionAs<PlayerSquart>(), nullptr);
    EXPECT_GT(heroine().crouchFrames, 50);
    harness.step(2);
    EXPECT_EQ(heroine().action, nullptr);
    EXPECT_EQ(heroine().crouchFrames, 0);
}

TEST_F(HeroineTest, FreeFallLastsThirtyFramesOrTwentyTwoWithTheFeather) {
    for (const auto& [feather, frames] : {std::pair{false, 30}, std::pair{true, 22}}) {
        heroine().equipment[5] = feather ? Item::feather : 0;
        // High enough that she does not reach the floor before the fall action ends by itself; the
        // one step takes her off the ground first.
        heroine().y = 5000.0f;
        heroine().vy = 0.0f;
        harness.step(1);
        heroine().setAction(vx::makeShared<PlayerFreeFall>(heroine()), -1);
        int lasted = 0;
        while (heroine().action && lasted < 100) {
            harness.step(1);
            ++lasted;
        }
        EXPECT_EQ(lasted, frames) << "feather " << feather;
    }
}

TEST_F(HeroineTest, SwapNeedsThePartnerOutForMoreThanSixtyFrames) {
    PlayerCharacter* sera = &heroine();
    partner().framesSinceSwappedOut = 0;
    harness.keys.press(GameKey::Swap, now() + 50); // partner out for 53 frames by then
    harness.step(51);
    EXPECT_EQ(&heroine(), sera);
    EXPECT_EQ(sera->framesSinceSwappedOut, 0);
    harness.keys.press(GameKey::Swap, now() + 70);
    harness.step(71);
    ASSERT_NE(&heroine(), sera);
    EXPECT_EQ(heroine().jumpsUsed, 2);
    EXPECT_FLOAT_EQ(heroine().x, sera->x);
    harness.step(25);
    EXPECT_EQ(heroine().action, nullptr); // the swap-in ends on its 20th update
}

// Help frames until the partner of that HP revives; her own tick takes 1 back each frame.
TEST_F(HeroineTest, HelpRevivesOnFrameSixtyThreeOrSixtyFive) {
    for (const auto& [hp, reviveFrame] : {std::pair{0, 63}, std::pair{-40, 65}}) {
        // Revived first so that the state of the row before is gone when this row's HP is set.
        partner().revive();
        partner().hp = hp;
        partner().x = heroine().x + 50.0f;
        partner().revivalProgress = 0;
        harness.step(1);
        const int start = now();
        harness.keys.hold(GameKey::Swap, start, start + 200);
        vx::SharedPtr<PlayerSkill> help;
        for (int i = 0; i < 120 && partner().hp <= 0; ++i) {
            harness.step(1);
            if (actionAs<PlayerHelp>() != nullptr) {
                // The shared pointer keeps the action alive after the heroine drops it, so its
                // frame can still be read below.
                help = heroine().action;
            }
        }
        EXPECT_EQ(partner().hp, 1);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(static_cast<PlayerHelp&>(*help).frame, reviveFrame) << "hp " << hp;
        // The Swap hold was scripted for 200 updates and would otherwise reach into the next row.
        harness.keys = KeyScript{};
        harness.step(2);
    }
}

TEST_F(HeroineTest, DownedHeroineLeavesABodyAndTheControlSwaps) {
    PlayerCharacter* sera = &heroine();
    sera->hp = 0;
    harness.step(1);
    EXPECT_NE(&heroine(), sera);
    EXPECT_EQ(scene().deadEffects().size(), 1u);
    // The body holds her; once both are down the current one only counts down frames.
    harness.step(5);
    EXPECT_EQ(scene().deadEffects().size(), 1u);
    heroine().hp = 0;
    harness.step(1);
    EXPECT_EQ(heroine().downFrames, 99); // 100 from her update, counted down by the step
    EXPECT_EQ(scene().deadEffects().size(), 1u);
}

TEST_F(HeroineTest, DamageFollowsEquipmentAndFillsTheExGauge) {
    heroine().equipment = {Item::heavy};
    scene().exGauge = 0;
    const std::int32_t before = heroine().hp;
    heroine().applyDamage(100);
    // The item takes a tenth off: 100 becomes 90, and the gauge gains 100 a point, 9000. The bind
    // damage below is taken whole, so the total is 190.
    EXPECT_EQ(heroine().hp, before - 90);
    EXPECT_EQ(scene().exGauge, 9000);
    heroine().applyBindDamage(100); // no reduction
    EXPECT_EQ(heroine().hp, before - 190);
    heroine().gauge = 5;
    heroine().drainSp(20);
    EXPECT_EQ(heroine().gauge, -15);
    EXPECT_TRUE(heroine().hurtThisFrame);
}

TEST_F(HeroineTest, OfferTargetKeepsAClearlyNearerTarget) {
    auto make = [&](float dx) {
        auto enemy = vx::makeShared<TestBinder>(scene());
        enemy->x = heroine().x + dx;
        enemy->y = heroine().y;
        return enemy;
    };
    const auto near30 = make(30.0f);
    heroine().setTarget(make(80.0f));
    heroine().offerTarget(near30);
    EXPECT_NE(heroine().getTarget(), near30); // 80 - 100 is not above 30
    // At 150 the current target loses: 150 - 100 = 50 is above 30, so the offered one replaces it.
    heroine().setTarget(make(150.0f));
    heroine().offerTarget(near30);
    EXPECT_EQ(heroine().getTarget(), near30);
}

TEST_F(HeroineTest, StruggleBreaksFreeAndExhaustsWithoutSp) {
    auto binder = vx::makeShared<TestBinder>(scene());
    scene().addEnemy(binder);
    binder->grab(heroine());
    heroine().escapeFactor = 40;
    // With her SP at 0 she comes out of the hold with exhausted at 300, where a heroine who still
    // had SP gets 0.
    heroine().gauge = 0;
    heroine().gaugeSixtieths = 0;
    harness.step(1);
    // Held: presses count only after 120 SP-empty frames.
    for (int i = 0; i < 200 && heroine().isBound(); ++i) {
        harness.keys.press(i % 2 == 0 ? GameKey::Attack : GameKey::Jump, now());
        harness.step(1);
    }
    EXPECT_FALSE(heroine().isBound());
    EXPECT_EQ(heroine().bindKind, 0);
    EXPECT_EQ(heroine().exhausted, 300);
    EXPECT_TRUE(heroine().thrownFromBind);
    // A binder that stops holding lets her go at once.
    harness.step(30);
    binder->grab(heroine());
    binder->letGo();
    harness.step(1); // held on the frame after the grab
    EXPECT_TRUE(heroine().isBound());
    harness.step(1);
    EXPECT_FALSE(heroine().isBound());
}

// The outgoing heroine's picture stays where she was, rises ever slower, narrows, stretches and
// fades: 29 frames shown, gone at the 30th.
TEST_F(HeroineTest, SwapEffectRisesNarrowsStretchesAndFadesForTwentyNineFrames) {
    SwapEffect effect(heroine());
    const float startX = effect.x, startY = effect.y;
    // Moving her after the effect was made shows that it works on its own copy of the position.
    heroine().x += 50.0f;
    effect.step();
    EXPECT_EQ(effect.x, startX) << "it does not follow her";
    EXPECT_NEAR(effect.y - startY, 11.6f, 1e-4f); // y grows upwards
    // Starts at 2 because one step has already run. Frame n rises 0.4 * (30 - n), so the 29 frames
    // add up to 0.4 * 435 = 174.
    for (int frame = 2; frame <= 29; ++frame) {
        effect.step();
    }
    EXPECT_NEAR(effect.y - startY, 0.4f * (29 * 30 - 29 * 30 / 2), 1e-2f); // 11.6 + 11.2 + ... + 0.4
    EXPECT_TRUE(effect.alive);
    // Both halves are turned back into a scale of the full size: a picture 128 wide is 62.08 wide
    // by now, and one 128 high is 394.24 high.
    EXPECT_NEAR(2.0f * effect.halfWidth(128.0f) / 128.0f, 0.485f, 1e-5f);
    EXPECT_NEAR(2.0f * effect.halfHeight(128.0f) / 128.0f, 3.08f, 1e-3f);
    EXPECT_EQ(effect.alpha(), 8);
    effect.step();
    EXPECT_FALSE(effect.alive);
}

// The partner heals 1 HP on every third scene frame, and only once she has been out over 120 frames.
TEST_F(HeroineTest, PartnerHealsOnEveryThirdFrameAfterTwoSecondsOut) {
    const struct Case {
        int framesOut; // before the tick, which counts one more
        int playFrames;
        int healed;
    } cases[] = {{100, 300, 0}, {119, 300, 0}, {120, 300, 1}, {120, 301, 0}, {120, 302, 0}, {500, 303, 1}};
    // The tick counts first and then compares: 119 becomes 120, which is not over 120, while 120
    // becomes 121 and heals. Scene frames 300 and 303 divide by three, 301 and 302 do not.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framesOut << " frames out, scene frame " << c.playFrames);
        partner().hp = partner().maxHp - 10;
        partner().framesSinceSwappedOut = c.framesOut;
        scene().playFrames = c.playFrames;
        partner().updateInactive();
        EXPECT_EQ(partner().hp, partner().maxHp - 10 + c.healed);
    }
    // The last case left her 501 frames out at scene frame 303, where a heal is due, so only the
    // maximum holds it back.
    partner().hp = partner().maxHp;
    partner().updateInactive();
    EXPECT_EQ(partner().hp, partner().maxHp) << "never above her maximum";
}

// Without a target the marker is made once and kept (far out of sight), never destroyed.
TEST_F(HeroineTest, TargetMarkerIsMadeOnceAndKeptWithoutATarget) {
    heroine().setTarget({});
    heroine().updateTargetMarker();
    const auto marker = heroine().targetMarker;
    ASSERT_NE(marker, nullptr);
    for (int frame = 0; frame < 10; ++frame) {
        heroine().updateTargetMarker();
    }
    EXPECT_EQ(heroine().targetMarker, marker);
}

TEST_F(HeroineTest, SaveBlockRoundTrip) {
    heroine().equipment = {2, 0, 9, 0, 0, 0, 0, 14};
    PlayerCharacter::SaveBytes bytes;
    heroine().save(bytes);
    ASSERT_EQ(bytes.size(), PlayerCharacter::saveBlockBytes);
    // equipment[2] is 9 but the byte is 60: the block holds item ids, and load turns them back
    // into the equipment values.
    EXPECT_EQ(bytes[8], 60); // slot 2 holds Horn (id 60), little-endian
    PlayerCharacter& saki = partner();
    EXPECT_EQ(saki.load(bytes), bytes.size());
    EXPECT_EQ(saki.equipment, heroine().equipment);
    EXPECT_EQ(saki.getArts(0), nullptr);
    ASSERT_NE(saki.getArts(4), nullptr);
    EXPECT_EQ(saki.getArts(4)->getId(), 10);
    // A short block leaves what it does not reach.
    saki.equipment[7] = 5;
    // load returns the number of bytes it used, here 52 of the 54, leaving the last two unread.
    EXPECT_EQ(saki.load(std::span(bytes).first(54)), 52u);
    EXPECT_EQ(saki.equipment[7], 5);
}

TEST_F(HeroineTest, VoiceIdsWithoutALinePlayNothing) {
    for (const std::int32_t id : {-1, 1, 40, 78, 1000}) {
        heroine().playVoice(id, true, 1.0f, 0.0f);
    }
    partner().playVoice(84, true, 1.0f, 0.0f);
    EXPECT_TRUE(voices.requests.empty());
    partner().playVoice(83, false, 0.5f, 0.0f);
    ASSERT_EQ(voices.requests.size(), 1u);
    EXPECT_EQ(voices.requests[0].channel, 1);
    EXPECT_FLOAT_EQ(voices.requests[0].volume, 0.5f);
}

TEST_F(HeroineTest, RepeatedSoundsInOneFrameAreQuieter) {
    GameWorld::instance().sound.played.clear();
    for (int i = 0; i < 3; ++i) {
        // No step runs between the calls, so they count as one frame and each plays at half the
        // volume of the one before: 0.8, 0.4, 0.2.
        heroine().playSE(13, 0.8f);
    }
    const auto& played = GameWorld::instance().sound.played;
    ASSERT_EQ(played.size(), 3u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[2].volume, 0.2f);
}

} // namespace
} // namespace tesk::test
