// Saki's blade arts and her swap-in slash as timelines on the flat floor in both facings: SP,
// active frames, rect geometry, the end and its state, and the hits on a pinned enemy.
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/saki_skill/CCASlash1.h"
#include "game/saki_skill/Dankuu.h"
#include "game/saki_skill/Hayate.h"
#include "game/saki_skill/Hien.h"
#include "game/saki_skill/Izayoi.h"
#include "game/saki_skill/Rakuyou.h"
#include "game/saki_skill/Zekkuu.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/GameScene.h"
#include "tests/support/game/ArtTimeline.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace tesk::test {
namespace {

// Builds the swap-in slash with a null target, so its row tests the warp and the cut that happen
// with nobody to aim at. The test with a target creates the action itself, because it needs the
// enemy first.
ArtFactory swapInWithoutTarget() {
    return [](PlayerCharacter& h) {
        return vx::makeShared<saki_skill::CCASlash1>(h, vx::SharedPtr<Character>{});
    };
}

// One art's expected timeline, shared by the two table tests: the empty-air test reads the fields
// up to fallsInAir, the hit test those from enemyAt on.
struct Row {
    const char* name;
    ArtFactory start;
    int cost;
    int firstActive, lastActive;
    WorldRect facingRight; // the first rect at firstActive, from her centre, started facing right
    int end;
    bool fallsInAir; // false: no action even in the air
    std::pair<float, float> enemyAt;
    std::vector<int> hitFrames;
    std::vector<int> powers; // at rate 100
};

// Frames are those of a tapped art. Hayate's rect is over on 8 in empty air, yet its enemy is
// struck again from 20 to 26, so those later hits come about when the first one connects. Hien's
// 50 is 35 + 15 x level at level 1.
const Row rows[] = {
    // She turns about on the warp, so the cut lies behind her first facing.
    {"CCASlash1", swapInWithoutTarget(), 0, 6, 9, {-120, -30, 180, 180}, 16, false, {0, 0}, {6}, {50}},
    {"Hien", makeArt<saki_skill::Hien>(1), 12, 7, 29, {0, -90, 150, 240}, 50, true, {100, 0}, {7}, {50}},
    {"Hayate",
     makeArt<saki_skill::Hayate>(1),
     18,
     6,
     8,
     {-120, -60, 280, 150},
     40,
     true,
     {150, 0},
     {6, 20, 22, 24, 26},
     {42, 19, 19, 19, 19}},
    {"Dankuu",
     makeArt<saki_skill::Dankuu>(1),
     12,
     18,
     19,
     {-120, 140, 240, 80},
     34,
     true,
     {200, 0},
     {18},
     {101}},
    {"Rakuyou",
     makeArt<saki_skill::Rakuyou>(1),
     20,
     5,
     9,
     {-60, -30, 180, 120},
     32,
     true,
     {150, 0},
     {5},
     {35}},
    {"Zekkuu",
     makeArt<saki_skill::Zekkuu>(1),
     10,
     27,
     28,
     {240, -30, 60, 60},
     47,
     true,
     {270, 0},
     {27},
     {182}},
};

// Plays each art with no enemy, because a hit would stop the action for some frames and shift the
// end and the last active frame.
TEST(SakiArts, TimelinesInEmptyAir) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (left ? " facing left" : " facing right"));
            ArtRun run = sakiRun(row.start, left, 70);
            run.enemyAt.reset();
            const ArtTimeline t = runArt(run);
            EXPECT_EQ(t.frames[1].sp, t.startSp - row.cost);
            EXPECT_EQ(t.firstActiveFrame(), row.firstActive);
            EXPECT_EQ(t.lastActiveFrame(), row.lastActive);
            expectRect(t.attackAt(row.firstActive), left ? mirrored(row.facingRight) : row.facingRight);
            // The frames at and just before the end are indexed next, so a wrong end has to stop
            // the test here.
            ASSERT_EQ(t.endFrame(), row.end);
            const TimelineFrame& end = t.frames[static_cast<std::size_t>(row.end)];
            // Whether she was airborne is read one frame before the end, and again on the end
            // frame. If she lands exactly on the end frame of an art that falls, neither branch
            // applies and both outcomes are accepted.
            const bool inAir = !t.frames[static_cast<std::size_t>(row.end - 1)].onGround;
            if (row.fallsInAir && inAir && !end.onGround) {
                // The pointer is dereferenced on the next line, so a missing action must stop the
                // test first.
                ASSERT_NE(end.action, nullptr);
                EXPECT_EQ(*end.action, typeid(PlayerFreeFall));
            } else if (!row.fallsInAir || !inAir) {
                EXPECT_EQ(end.action, nullptr);
            }
        }
    }
}

// Strikes a pinned enemy placed to suit each art, in both facings, with no item and with item 12,
// and compares the frames and powers of the hits in order.
TEST(SakiArts, HitsOnAPinnedEnemyByFrameAndPower) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            for (const int item : {0, 12}) {
                SCOPED_TRACE(std::string(row.name) + (left ? " left" : " right") + " item " +
                             std::to_string(item));
                ArtRun run = sakiRun(row.start, left, 70);
                run.enemyAt = row.enemyAt;
                if (item != 0) {
                    run.equipment = {item};
                }
                const ArtTimeline t = runArt(run);
                std::vector<int> frames, powers;
                // Collecting stops once the row's number of hits is reached, so hits on later
                // frames are not judged. A frame is always taken whole: two hits on the last
                // listed frame would make the lists too long and fail.
                for (std::size_t k = 1; k < t.frames.size() && frames.size() < row.hitFrames.size(); ++k) {
                    for (const ReceivedHit& hit : t.frames[k].hits) {
                        frames.push_back(static_cast<int>(k));
                        powers.push_back(hit.power);
                    }
                }
                EXPECT_EQ(frames, row.hitFrames);
                std::vector<int> expected = row.powers;
                for (int& p : expected) {
                    // Multiplied before the division and cut off for each hit by itself: 42
                    // becomes 33, 19 becomes 15 and 101 becomes 80.
                    p = item == 12 ? p * 80 / 100 : p;
                }
                EXPECT_EQ(powers, expected);
            }
        }
    }
}

TEST(SakiArts, SwapInWarpsBeyondWhereTheTargetWillBeAndFacesIt) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        ArtRun run = sakiRun({}, left, 70);
        run.enemyAt = std::pair{200.0f, 0.0f};
        // The run stops on the expected end: 16 frames of action plus the 4 of the hit-stop.
        run.frames = 20;
        run.prepare = [&](GameScene&, PlayerCharacter& h, PinnedEnemy* enemy) {
            // The target runs away from her in both facings, so a warp aimed at its present place
            // would fall short of the expected one.
            enemy->vx = left ? -5.0f : 5.0f;
            // The action is set here and not through the run, because it needs the enemy, which
            // exists only once the scene is prepared.
            h.setAction(vx::makeShared<saki_skill::CCASlash1>(h, enemy->sharedFromThis()), -1);
        };
        const ArtTimeline t = runArt(run);
        const float ahead = left ? -1.0f : 1.0f;
        // 200 px to the target, 10 for the two frames of its run at 5 that are allowed for, and 40
        // beyond it, which puts her on its far side at 250.
        EXPECT_NEAR(t.frames[1].x, t.startX + ahead * (200.0f + 10.0f + 40.0f), 1e-3);
        // The cut lies on the target (which has moved 6 x 5 by then), behind her after the warp.
        const WorldRect cut = t.frames[6].attacks.at(0);
        EXPECT_NEAR(cut.x, t.startX + ahead * 230.0f, 1e-3);
        EXPECT_NEAR(cut.w, 180.0f, 1e-3);
        ASSERT_EQ(t.allHits().size(), 1u);
        // Its hit-stop of 4 holds the action: her body rect from action frame 8, the end at 16.
        for (int k = 1; k <= 11; ++k) {
            // Without the hit-stop the rect would return on frame 8; held for 4 frames it returns
            // on 12, so 11 is the last frame without it.
            EXPECT_FALSE(t.frames[static_cast<std::size_t>(k)].body) << k;
        }
        EXPECT_TRUE(t.frames[12].body);
        EXPECT_EQ(t.endFrame(), 20);
    }
}

// Uses level 3 and an enemy tall enough for both slashes. Two hits in total show that each slash
// strikes once, although rects are out over many frames.
TEST(SakiArts, HienStrikesAgainWithTheSecondSlashOnly) {
    ArtRun run = sakiRun(makeArt<saki_skill::Hien>(3), false, 70);
    run.prepare = [](GameScene&, PlayerCharacter&, PinnedEnemy* enemy) {
        WorldRect r = enemy->rect->rect();
        // The lower corner stays in place and only the height grows, so the enemy reaches up to
        // the second slash without coming closer.
        enemy->rect->setRect({r.x, r.y, r.w, 800.0f}); // a tall enemy both slashes reach
    };
    const ArtTimeline t = runArt(run);
    const auto hits = t.allHits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].power, 80); // 35 + 15 x 3
    EXPECT_EQ(t.frames[7].hits.size(), 1u);
    EXPECT_EQ(t.frames[28].hits.size(), 1u); // the first hit stopped the scene on frame 9
}

// Compared with the tap in the table, first active on 27 and ending on 47, the charge moves the
// strike but not what follows: 45 to 65 is the same 20 frames.
TEST(SakiArts, ZekkuuChargesWhileArtsIsHeldAndStrikesFourFramesAfterTheRelease) {
    ArtRun run = sakiRun(makeArt<saki_skill::Zekkuu>(1), false, 70);
    run.enemyAt.reset();
    // Right is pressed inside the charge and let go long before the release, so the distance
    // covered between frames 10 and 20 is walking and not the strike.
    run.keys = {{GameKey::Arts, {1, 40}}, {GameKey::Right, {10, 20}}};
    const ArtTimeline t = runArt(run);
    EXPECT_EQ(t.firstActiveFrame(), 45); // released on 41
    EXPECT_EQ(t.lastActiveFrame(), 46);
    EXPECT_EQ(t.endFrame(), 65);
    EXPECT_GT(t.frames[20].x, t.frames[10].x + 10.0f); // walked right while charging
}

TEST(SakiArts, RakuyouTurnsIntoThreeLungesAndTheHeavySlashWhileEachConnects) {
    ArtRun run = sakiRun(makeArt<saki_skill::Rakuyou>(1), false, 70);
    // Longer than the 70 frames given above, since the whole chain of follow-ups has to fit.
    run.frames = 140;
    run.prepare = [](GameScene&, PlayerCharacter&, PinnedEnemy* enemy) {
        WorldRect r = enemy->rect->rect();
        // The enemy's rect covers 1000 px to each side, so no lunge can miss it and the chain
        // depends on the connections alone.
        enemy->rect->setRect({r.x - 1000.0f, r.y - 1000.0f, 2000.0f, 2000.0f}); // reached from anywhere
    };
    const ArtTimeline t = runArt(run);
    std::vector<const std::type_info*> sequence;
    for (const TimelineFrame& f : t.frames) {
        // Records an action when it differs from the last one recorded, and passes over frames
        // without any. Equal neighbours merge, which is why the lunges count as one entry.
        if (f.action != nullptr && (sequence.empty() || sequence.back() != f.action)) {
            sequence.push_back(f.action);
        }
    }
    // The three lunges run back to back as one stretch of Slash1; each link is one hit.
    const std::vector<const std::type_info*> expected{
        &typeid(saki_skill::Rakuyou), &typeid(saki_skill::Slash1), &typeid(saki_skill::Slash3)};
    // More entries may follow the heavy slash; the first three have to be there before they are
    // indexed.
    ASSERT_GE(sequence.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(*sequence[i], *expected[i]) << i;
    }
    const auto hits = t.allHits();
    // One hit of Rakuyou, three lunges and the heavy slash make five.
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits.back().power, 110);
    EXPECT_LT(hits.back().knockY, 0.0f); // the closing slash drives the enemy down
}

// The cut misses, so the action ends early instead of going on to the barrage. Throughout frames 1
// to 41 she has no body rect, and the whole 100 SP is still paid.
TEST(SakiArts, IzayoiWithoutAHitEndsAtItsDecisionWithNoBodyRectThroughout) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        ArtRun run = sakiRun(makeArt<saki_skill::Izayoi>(), left, 70);
        run.enemyAt.reset();
        run.frames = 50;
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(t.frames[1].sp, t.startSp - 100);
        // Frames 1 to 6 run twice: the cut's frames 15 to 17 are updates 21 to 23.
        EXPECT_EQ(t.firstActiveFrame(), 21);
        EXPECT_EQ(t.lastActiveFrame(), 23);
        const WorldRect right{-60, -80, 240, 180};
        expectRect(t.attackAt(21), left ? mirrored(right) : right);
        EXPECT_EQ(t.endFrame(), 42);
        EXPECT_EQ(t.frames[42].action, nullptr);
        for (int k = 1; k < 42; ++k) {
            EXPECT_FALSE(t.frames[static_cast<std::size_t>(k)].body) << k;
        }
    }
}

// The cut hits for 16 and is followed by 16 hits of 66, 17 in all. The run is far longer than the
// missed version, which is over on 42, to give the barrage room.
TEST(SakiArts, IzayoiCutThatStrikesStartsTheBarrageOnTheTarget) {
    ArtRun run = sakiRun(makeArt<saki_skill::Izayoi>(), false, 70);
    run.enemyAt = std::pair{120.0f, 0.0f};
    run.frames = 180;
    const ArtTimeline t = runArt(run);
    const auto hits = t.allHits();
    // With a single hit the loop below would check nothing, so at least one hit of the barrage is
    // required.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].power, 16);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].power, 66);
    }
    EXPECT_EQ(hits.size(), 17u);
}

} // namespace
} // namespace tesk::test
