// Saki's thrown arts and her slash series as timelines on the flat floor: the knives' volleys and
// repeats, Kirisame's series and their hold rule, and the hovering scythe.
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/saki_skill/Dagger.h"
#include "game/saki_skill/Kirisame.h"
#include "game/saki_skill/Scythe2.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/ArtTimeline.h"
#include "tests/support/game/EnemyAttacker.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

namespace tesk::test {
namespace {

// A position or difference of positions in world pixels; y grows upwards, since the volleys aimed
// with Up come out at positive angles.
struct Point2 {
    float x, y;
};

// The x and y of a rect are its low corner, so half the size is added. Comparing centres keeps the
// checks the same in both facings, where comparing corners would bring the width into the left
// one.
Point2 centre(const WorldRect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The flight directions in degrees of the rects alive on both frames, sorted.
std::vector<float> directions(const ArtTimeline& t, int frame) {
    const auto& a = t.frames[static_cast<std::size_t>(frame)].attacks;
    const auto& b = t.frames[static_cast<std::size_t>(frame + 1)].attacks;
    EXPECT_EQ(a.size(), b.size());
    std::vector<float> out;
    // A volley that loses a knife between the frames has already failed the size check; the
    // smaller size just keeps the indexing in range.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const Point2 p = centre(a[i]), q = centre(b[i]);
        // atan2 answers from -180 to 180, so a knife 5 degrees past straight left reads -175 and
        // sorts to the front, while straight left itself reads 180 and sorts last.
        out.push_back(std::atan2(q.y - p.y, q.x - p.x) * 180.0f / std::numbers::pi_v<float>);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Gives one entry per hit, not per frame: two hits on frame 7 yield 7 twice, which keeps this list
// parallel to the powers from allHits.
std::vector<int> hitFrames(const ArtTimeline& t) {
    std::vector<int> frames;
    for (std::size_t k = 1; k < t.frames.size(); ++k) {
        for (std::size_t i = 0; i < t.frames[k].hits.size(); ++i) {
            frames.push_back(static_cast<int>(k));
        }
    }
    return frames;
}

int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Runs each aim without a target and checks the cost, the throw, the fan of angles and the end. Up
// and Down held together cancel out, which gives the same level fan as no key.
TEST(SakiDaggers, VolleysFanOutByLevelAndAim) {
    struct Row {
        const char* name;
        ArtFactory start;
        bool left;
        std::vector<std::pair<GameKey, std::pair<int, int>>> keys;
        std::vector<float> degrees; // sorted
        int cost;
    };
    // Level 1 throws 3 knives, level 2 throws 5 and level 3 throws 7, all for 9 SP. Level 2 facing
    // right would be -15, -5, 0, 5, 15; turned to the left, 15 becomes 165, and -15 becomes 195,
    // which reads as -165.
    const Row rows[] = {
        {"Dagger 1", makeArt<saki_skill::Dagger>(1), false, {}, {-5, 0, 5}, 9},
        {"Dagger 3", makeArt<saki_skill::Dagger>(3), false, {}, {-30, -15, -5, 0, 5, 15, 30}, 9},
        // Facing left every knife flies exactly opposite.
        {"Dagger 2 left", makeArt<saki_skill::Dagger>(2), true, {}, {-175, -165, 165, 175, 180}, 9},
        {"Dagger2 up", makeArt<saki_skill::Dagger2>(), false, {{GameKey::Up, {1, 10}}}, {25, 30, 35}, 11},
        {"Dagger2 up left",
         makeArt<saki_skill::Dagger2>(),
         true,
         {{GameKey::Up, {1, 10}}},
         {145, 150, 155},
         11},
        {"Dagger2 up and down",
         makeArt<saki_skill::Dagger2>(),
         false,
         {{GameKey::Up, {1, 10}}, {GameKey::Down, {1, 10}}},
         {-5, 0, 5},
         11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArtRun run = sakiRun(row.start, row.left, 60);
        run.enemyAt.reset();
        run.keys = row.keys;
        // The height keeps the floor out of the test: a knife that reaches it ends early, and the
        // check further down that she hangs in place means nothing unless she is in the air.
        run.startHeight = 200.0f;
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(t.frames[1].sp, t.startSp - row.cost);
        EXPECT_EQ(t.firstActiveFrame(), 4);
        // Stops this test when the count is wrong, because the loop below indexes the angles and
        // the row together.
        ASSERT_EQ(t.frames[4].attacks.size(), row.degrees.size());
        // Frames 6 and 7 lie after the throw on 4 and well before the knives run out, so the same
        // knives are present on both.
        const std::vector<float> got = directions(t, 6);
        ASSERT_EQ(got.size(), row.degrees.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], row.degrees[i], 0.01f) << i;
        }
        // She hangs where she threw; the knives start on the frame they are thrown and live 30
        // updates; a tap ends the action at 36.
        EXPECT_NEAR(t.frames[20].y, t.frames[1].y, 1e-3);
        EXPECT_EQ(t.lastActiveFrame(), 4 + 28);
        EXPECT_EQ(t.endFrame(), 36);
        EXPECT_EQ(t.frames[36].action, nullptr);
        EXPECT_EQ(t.voices, voiceStems(false, {46}));
    }
}

// Holds Arts for 40 frames and collects the frames of the volleys. With 100 SP the key is the
// limit: repeats made on 12, 24 and 36 throw on 16, 28 and 40, and the next one would fall on 48,
// after the release. With little SP the payment is the limit.
TEST(SakiDaggers, HeldArtsThrowsEveryTwelveFramesWhileSpIsAboveZero) {
    struct Row {
        const char* name;
        ArtFactory start;
        int sp;
        std::vector<int> volleys;
        int spLeft;
    };
    // Dagger2 from 12 SP pays 11 and has 1 left, which is above zero, so it pays 11 again and
    // reaches -10; there the repeats stop although the key is still down.
    const Row rows[] = {
        {"Dagger", makeArt<saki_skill::Dagger>(1), 100, {4, 16, 28, 40}, 100 - 4 * 9},
        // The repeat needs SP > 0 only: 1 left makes one more volley and leaves -8.
        {"Dagger at 10", makeArt<saki_skill::Dagger>(1), 10, {4, 16}, -8},
        {"Dagger2 at 12", makeArt<saki_skill::Dagger2>(), 12, {4, 16}, -10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArtRun run = sakiRun(row.start, false, 80);
        run.enemyAt.reset();
        run.sp = row.sp;
        run.keys = {{GameKey::Arts, {1, 40}}};
        const ArtTimeline t = runArt(run);
        std::vector<int> volleys;
        for (std::size_t k = 1; k < t.frames.size(); ++k) {
            // A repeat is made on one frame and throws on its own fourth update.
            if (count(t.frames[k].sounds, "swing37_a") > 0 && k > 1) {
                volleys.push_back(static_cast<int>(k) + 4);
            }
        }
        volleys.insert(volleys.begin(), 4);
        EXPECT_EQ(volleys, row.volleys);
        // The lowest value is read instead of the last one, so the check does not depend on what
        // SP does after the final payment.
        EXPECT_EQ(t.lowestSp(), row.spLeft);
        EXPECT_EQ(t.frames.back().action, nullptr);
    }
}

// Arts pressed again on the last frame of a tapped Dagger started from its slot makes one repeat:
// it pays its SP, sound and voice once, keeps slot -1 and throws on its own frame 4; the end test
// of that frame leaves it running, so no fresh Dagger starts from the slot.
TEST(SakiDaggers, ARepeatOnTheLastFrameIsPaidAndThrownOnce) {
    constexpr int last = 1 + 36; // the Dagger's frame 36: the press starts it in the run's first frame
    // No action is given to start with, because this Dagger has to come from a key press through a
    // slot. The 8 extra frames leave room to see the repeat's throw on last + 4.
    ArtRun run = sakiRun({}, false, last + 8);
    run.enemyAt.reset();
    run.prepare = [](GameScene&, PlayerCharacter& h, PinnedEnemy*) {
        // Every slot gets the same art, so the press starts a Dagger whichever slot it picks.
        for (int slot = 0; slot < PlayerCharacter::artsSlotCount; ++slot) {
            h.setArts(slot, makeArtsInfo(1070));
        }
    };
    // Two presses of a single frame each, on 1 and on 37. The key is up in between, so a repeat
    // cannot come from holding it.
    run.keys = {{GameKey::Arts, {1, 1}}, {GameKey::Arts, {last, last}}};
    const ArtTimeline t = runArt(run);
    ASSERT_EQ(t.firstActiveFrame(), 1 + 4);
    // Two payments of 9 leave 82. A fresh Dagger started from the slot on the same frame would
    // have taken a third 9 and left 73.
    EXPECT_EQ(t.frames[last].sp, 100 - 2 * 9);
    EXPECT_EQ(t.frames[last].lastSlot, -1);
    EXPECT_EQ(t.frames[last].action, &typeid(saki_skill::Dagger));
    std::vector<int> volleys;
    int swings = 0;
    for (std::size_t k = 1; k < t.frames.size(); ++k) {
        swings += count(t.frames[k].sounds, "swing37_a");
        // A volley shows as a rise in the number of rects. The first one, thrown on 5, is gone
        // before the second on 41, so the two cannot hide each other; knives running out lower the
        // count and are not recorded.
        if (t.frames[k].attacks.size() > t.frames[k - 1].attacks.size()) {
            volleys.push_back(static_cast<int>(k));
        }
    }
    EXPECT_EQ(volleys, (std::vector<int>{1 + 4, last + 4}));
    EXPECT_EQ(swings, 2);
    EXPECT_EQ(t.voices, voiceStems(false, {46, 46}));
}

// Puts an enemy within reach of the whole fan and checks power, push and whether the knives
// survive the hit, with and without items.
TEST(SakiDaggers, KnivesStrikeByKindPowerAndKnockBack) {
    struct Row {
        const char* name;
        ArtFactory start;
        bool left;
        std::vector<std::int32_t> equipment;
        int power;
        bool passesThrough;
    };
    // The results agree with items 3 and 10 together adding a tenth and item 12 leaving four
    // fifths, fractions cut off: 16 x 1.1 = 17.6 gives 17, 24 x 1.1 = 26.4 gives 26, and 16 x 0.8
    // = 12.8 gives 12.
    const Row rows[] = {
        {"Dagger", makeArt<saki_skill::Dagger>(1), false, {}, 16, false},
        {"Dagger left, items 3 and 10", makeArt<saki_skill::Dagger>(1), true, {3, 10}, 17, false},
        {"Dagger item 12", makeArt<saki_skill::Dagger>(1), false, {12}, 12, false},
        {"Dagger2", makeArt<saki_skill::Dagger2>(), false, {}, 24, true},
        {"Dagger2 left, items 3 and 10", makeArt<saki_skill::Dagger2>(), true, {3, 10}, 26, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArtRun run = sakiRun(row.start, row.left, 60);
        run.enemyAt = std::pair{160.0f, 0.0f};
        run.equipment = row.equipment;
        const ArtTimeline t = runArt(run);
        const auto hits = t.allHits();
        ASSERT_EQ(hits.size(), 3u); // each knife strikes the near enemy once
        for (const ReceivedHit& hit : hits) {
            EXPECT_EQ(hit.power, row.power);
            // The expected push is 9.6 along the flight. The tolerance leaves room for the two
            // knives 5 degrees off level, whose horizontal share would be 9.6 x cos 5, about 9.56.
            EXPECT_NEAR(std::fabs(hit.knockX), 0.3f * 32.0f, 0.05f);
            EXPECT_EQ(hit.knockX < 0.0f, row.left);
            EXPECT_EQ(hit.knockY, 3.0f);
        }
        // Dagger's knives end on the hit; Dagger2's fly on past it.
        EXPECT_EQ(t.frames[10].attacks.size(), row.passesThrough ? 3u : 0u);
    }
}

// Throws downwards from the floor, so the three knives meet it within a few frames. Each must show
// its own hit effect and must not reach the enemy placed farther along.
TEST(SakiDaggers, KnivesThatReachTheFloorEndWithTheWallHitAndStrikeNothing) {
    ArtRun run = sakiRun(makeArt<saki_skill::Dagger2>(), false, 60);
    run.keys = {{GameKey::Down, {1, 10}}};
    run.enemyAt = std::pair{300.0f, -60.0f};
    const ArtTimeline t = runArt(run);
    int wallHits = 0, metal = 0;
    int last = 0;
    for (std::size_t k = 1; k < t.frames.size(); ++k) {
        for (const EffectStart& e : t.frames[k].effects) {
            wallHits += e.name == "dagger_hit" ? 1 : 0;
        }
        metal += count(t.frames[k].sounds, "metal33_a");
        if (!t.frames[k].attacks.empty()) {
            last = static_cast<int>(k);
        }
    }
    EXPECT_EQ(wallHits, 3);
    // The effects are counted one per knife, but for the sound at least one is enough, so knives
    // landing together may share it.
    EXPECT_GE(metal, 1);
    // In free air the last rect is on frame 32; ending before 15 shows that the floor took the
    // knives and not their lifetime.
    EXPECT_LT(last, 15);
    EXPECT_TRUE(t.allHits().empty());
}

TEST(SakiKirisame, SeriesOfSlashesAndTheHoldRule) {
    struct Row {
        const char* name;
        int level;
        int sp;
        int holdUntil; // 0: a tap
        int series;
    };
    // The level caps the number of series, and holding past frame 25 is what asks for the next.
    // From 9 SP the first series leaves 0, which still allows a second; that one leaves -9, so the
    // third is refused although level 3 would permit it.
    const Row rows[] = {
        {"level 1 held", 1, 100, 70, 1},
        {"level 3 released before 25", 3, 100, 20, 1},
        {"level 3 held", 3, 100, 70, 3},
        // The repeat needs SP >= 0: at 0 another series starts and SP falls to -9.
        {"level 3 held from 9 SP", 3, 9, 70, 2},
    };
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (left ? " left" : " right"));
            ArtRun run = sakiRun(makeArt<saki_skill::Kirisame>(row.level), left, 110);
            run.sp = row.sp;
            run.enemyAt = std::pair{80.0f, 0.0f};
            run.keys = {{GameKey::Arts, {1, row.holdUntil}}};
            const ArtTimeline t = runArt(run);
            // Every series is paid, repeats included: three of them from 100 SP leave 73.
            EXPECT_EQ(t.lowestSp(), row.sp - 9 * row.series);
            // A repeat sends the frame back to 6 on frame 25, so a repeated series skips its
            // fifth slash and the next one starts 19 updates later, weaker by 5.
            std::vector<int> expectedFrames, expectedPowers;
            for (int s = 0; s < row.series; ++s) {
                // For three series this builds 7, 12, 17, 22, then 26, 31, 36, 41, then 45, 50,
                // 55, 60, 65, with powers of 30, 25 and 20. The slash of frame 27 appears in the
                // last series alone, because the others jump back on 25.
                for (const int f : {7, 12, 17, 22, 27}) {
                    if (f < 25 || s == row.series - 1) {
                        expectedFrames.push_back(f + 19 * s);
                        expectedPowers.push_back(30 - 5 * s);
                    }
                }
            }
            EXPECT_EQ(hitFrames(t), expectedFrames);
            std::vector<int> powers;
            for (const ReceivedHit& hit : t.allHits()) {
                powers.push_back(hit.power);
            }
            EXPECT_EQ(powers, expectedPowers);
            const WorldRect right{-20, -45, 160, 120};
            const WorldRect r = t.attackAt(7);
            // The rect is given from her centre, so turning her about maps the span from -20 to
            // 140 onto -140 to 20; the width and the vertical place stay.
            const WorldRect expected = left ? mirrored(right) : right;
            EXPECT_NEAR(r.x, expected.x, 1e-3);
            EXPECT_NEAR(r.w, expected.w, 1e-3);
            EXPECT_NEAR(r.y, expected.y, 1e-3);
            // The slashes start on 7, 12 and 17, and the rect has to vanish in between so that
            // they count as separate hits on the same enemy.
            for (const int k : {10, 11, 15, 16}) {
                EXPECT_TRUE(t.frames[static_cast<std::size_t>(k)].attacks.empty()) << k;
            }
            // One series ends on 43, two on 62 and three on 81, all inside the 110 frames of the
            // run.
            EXPECT_EQ(t.endFrame(), 43 + 19 * (row.series - 1));
        }
    }
}

TEST(SakiKirisame, EndsInTheFreeFallWhenAirborne) {
    ArtRun run = sakiRun(makeArt<saki_skill::Kirisame>(1), false, 60);
    run.enemyAt.reset();
    // High enough that she is still falling on frame 43. The action ends on the same frame as on
    // the floor, but hands over to the free fall.
    run.startHeight = 400.0f;
    const ArtTimeline t = runArt(run);
    EXPECT_TRUE(t.endedIn(typeid(PlayerFreeFall)));
    EXPECT_EQ(t.endFrame(), 43);
}

// Follows the scythe past the end of her own action: she is free on 36, while the scythe keeps
// hovering and striking until frame 106.
TEST(SakiScythe, FliesThreeHundredEightyThenHoversStrikingEveryElevenFrames) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        ArtRun run = sakiRun(makeArt<saki_skill::Scythe2>(), left, 120);
        // The enemy stands 20 px beyond the place where the scythe stops, so the pull towards the
        // centre points back to her and its sign can be checked.
        run.enemyAt = std::pair{400.0f, 0.0f};
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(t.frames[1].sp, t.startSp - 30);
        EXPECT_EQ(t.endFrame(), 36);
        EXPECT_EQ(t.frames[36].action, nullptr);
        const float ahead = left ? -1.0f : 1.0f;
        // Thrown on frame 7 with 38, 36, ... 2, 0 px per frame.
        const WorldRect hover = t.frames[40].attacks.at(0);
        EXPECT_NEAR(centre(hover).x, t.startX + ahead * 380.0f, 1e-2);
        EXPECT_NEAR(hover.w, 130.0f, 1e-3);
        EXPECT_NEAR(centre(t.frames[90].attacks.at(0)).x, centre(hover).x, 1e-3);
        const auto hits = t.allHits();
        // At least three hits are needed for the spacing loop to compare anything and for the last
        // hit to fall in the hover.
        ASSERT_GE(hits.size(), 3u);
        const std::vector<int> frames = hitFrames(t);
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i] - frames[i - 1], 12) << i; // forgotten when older than 11
        }
        EXPECT_LE(frames.back(), 7 + 99);
        // Pulled towards the centre, 20 px off: -20 / 8 once it hovers, plus the lift.
        const ReceivedHit& hovering = hits.back();
        EXPECT_NEAR(hovering.knockX, -ahead * 2.5f, 1e-3);
        EXPECT_NEAR(hovering.knockY, 3.0f, 1e-3);
        EXPECT_EQ(hovering.power, 12);
        EXPECT_TRUE(t.frames[107].attacks.empty()); // gone at its frame 100
    }
}

// Sets an enemy attack on the hover point and varies just its level, 10 against 9, to pin the
// threshold from both sides.
TEST(SakiScythe, AnEnemyAttackOfLevelTenOrMoreDestroysItAndOneBelowDoesNot) {
    for (const auto& [level, destroyed] : {std::pair{10, true}, std::pair{9, false}}) {
        SCOPED_TRACE(level);
        ArtRun run = sakiRun(makeArt<saki_skill::Scythe2>(), false, 60);
        run.enemyAt.reset();
        // Declared outside the lambda and captured by reference, so the attacker is still held
        // here while runArt plays the frames.
        vx::SharedPtr<EnemyAttacker> attacker;
        run.prepare = [&](GameScene& scene, PlayerCharacter& h, PinnedEnemy*) {
            attacker = vx::makeShared<EnemyAttacker>(
                scene, RectKind::enemy, AttackSpec{1, 10, 0, 0, 100, level, 0, 30, 0.0f, 0.0f}, h.layer);
            scene.addEnemy(attacker);
            // The box spans 360 to 400 ahead, centred on the 380 where the scythe stops. By frame
            // 10 it has made at most four steps, 38 + 36 + 34 + 32 = 140, and with half its width
            // of 65 it reaches no farther than 205.
            attacker->strike({h.x + 360.0f, h.y - 20.0f, 40.0f, 40.0f}, 40); // where it hovers
        };
        const ArtTimeline t = runArt(run);
        // Left alone, the scythe would live to frame 106, so an empty list on frame 50 means that
        // the attack destroyed it.
        EXPECT_EQ(t.frames[50].attacks.empty(), destroyed);
        EXPECT_FALSE(t.frames[10].attacks.empty()); // still flying towards the attack
    }
}

// The scythe leaves her hand on frame 7. A press on that frame changes nothing, one on 8 ends the
// action, and in both cases the scythe is still there on 25.
TEST(SakiScythe, CancelsFromFrameEightWithoutAHitAndTheScytheFliesOn) {
    for (const auto& [press, cancelled] : {std::pair{7, false}, std::pair{8, true}}) {
        SCOPED_TRACE(press);
        ArtRun run = sakiRun(makeArt<saki_skill::Scythe2>(), false, 30);
        run.enemyAt.reset();
        run.keys = {{GameKey::Arts, {press, press}}};
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(!t.frames[static_cast<std::size_t>(press)].startedActionRuns, cancelled);
        EXPECT_FALSE(t.frames[25].attacks.empty());
    }
}

// With the rates the knives show, items 3 and 10 together would make 12 x 1.1 = 13.2 and so 13;
// the expected 12 means that a single twentieth counts, 12.6 cut to 12. Item 12 gives 12 x 0.8 =
// 9.6, cut to 9.
TEST(SakiScythe, PowerEarnsItemsThreeAndTwelveButNotTen) {
    for (const auto& [items, power] :
         {std::pair{std::vector<std::int32_t>{3, 10}, 12}, std::pair{std::vector<std::int32_t>{12}, 9}}) {
        ArtRun run = sakiRun(makeArt<saki_skill::Scythe2>(), false, 60);
        run.enemyAt = std::pair{100.0f, 0.0f};
        run.equipment = items;
        const ArtTimeline t = runArt(run);
        ASSERT_FALSE(t.allHits().empty());
        EXPECT_EQ(t.allHits().front().power, power);
    }
}

// Builds the action of each listed id and compares its class alone; several ids share Dagger2 or
// Scythe2, and the test does not tell those apart.
TEST(SakiArts2, CatalogueRowsBuildTheirActions) {
    struct Row {
        int id;
        const std::type_info* action; // null: the art builds none
    };
    const Row rows[] = {
        {1020, &typeid(saki_skill::Kirisame)},
        {1070, &typeid(saki_skill::Dagger)},
        {1080, &typeid(saki_skill::Dagger2)},
        {1090, &typeid(saki_skill::Dagger2)},
        {1220, &typeid(saki_skill::Scythe2)},
        {1230, &typeid(saki_skill::Scythe2)},
        {1240, &typeid(saki_skill::Scythe2)},
        {1250, &typeid(saki_skill::Scythe2)},
        {1260, &typeid(saki_skill::Scythe2)},
        {1280, &typeid(saki_skill::Scythe2)},
        {1290, &typeid(saki_skill::Scythe2)},
        {1440, nullptr},
        {1450, nullptr},
        {1490, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::type_info* built = nullptr;
        // The run of one frame serves to get a live character for the build; no art is started in
        // it.
        ArtRun run = sakiRun({}, false, 1);
        run.prepare = [&](GameScene&, PlayerCharacter& h, PinnedEnemy*) {
            const auto action = makeArtsInfo(row.id)->create(h, 2, 0, 8);
            // typeid on the object gives its dynamic type, and the type_info outlives the action,
            // so the pointer may still be read after the lambda has dropped it.
            built = action ? &typeid(*action) : nullptr;
        };
        runArt(run);
        EXPECT_EQ(built, row.action);
    }
}

} // namespace
} // namespace tesk::test
