// Sera's thrust, dive, laser, throws and the cross spell as timelines on the flat floor, facing
// both ways, and what their hits give; the charge and landing formulas; the heal's pulses.
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/player/Saki.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/Dive.h"
#include "game/sera_skill/Laser.h"
#include "game/sera_skill/MineBomb.h"
#include "game/sera_skill/SeraSpells.h"
#include "game/sera_skill/Strike.h"
#include "tests/support/game/ArtTimeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tesk::test {
namespace {

// A hit count cannot be negative, so -1 is free as a marker. It has to be tested before the count
// is cast to an unsigned size, where it would turn into a huge number.
constexpr int atLeastOne = -1;

// One row serves both the timeline test and the power test. The rectangle is given for facing
// right and mirrored for the other side, and sp is the drop from the starting value. frames must
// reach past both end and firstActive, or the run stops before the event it should see.
struct Row {
    const char* name;
    ArtFactory start;
    int sp;
    int firstActive;
    WorldRect facingRight; // first rect at firstActive, from her centre
    int end;
    float enemyDx, enemyDy;
    int hits; // atLeastOne for the multi-hit arts
    int power, powerWithItem12;
    int frames;
};

// With item 12 the power is four fifths, cut to a whole number: 69 gives 55.2 and so 55, 3 gives
// 2.4 and so 2. SpellCross ends on frame 68 but strikes first on 84, because its rectangles belong
// to what follows the chant; its run is therefore much longer than its end frame.
const Row rows[] = {
    {"Strike tapped", makeArt<sera_skill::Strike>(), 15, 22, {-40, 80, 80, 160}, 49, 0, 160, 1, 69, 55, 60},
    {"Dive", makeArt<sera_skill::Dive>(1), 20, 8, {-40, -80, 80, 160}, 40, 50, 0, atLeastOne, 3, 2, 50},
    {"Laser tapped", makeArt<sera_skill::Laser>(), 1, 12, {40, -20, 40, 40}, 32, 100, 0, 1, 8, 6, 50},
    {"Bomb", makeArt<sera_skill::Bomb>(1), 24, 8, {-16, -29, 80, 80}, 30, 100, 0, atLeastOne, 10, 8, 40},
    {"Mine", makeArt<sera_skill::Mine>(), 0, 8, {-36, -41, 80, 80}, 30, 100, 0, atLeastOne, 10, 8, 40},
    {"SpellCross",
     makeArt<sera_skill::SpellCross>(1),
     30,
     84,
     {140, 60, 320, 80},
     68,
     300,
     100,
     2,
     130,
     104,
     110},
};

ArtRun runOf(const Row& row, bool left) {
    ArtRun run;
    run.start = row.start;
    run.facingLeft = left;
    run.frames = row.frames;
    // A run has an enemy unless it is taken out. Without one no hit can hold her or freeze the
    // scene, so the frames counted are those of the art itself.
    run.enemyAt.reset();
    return run;
}

TEST(SeraArts2, Timelines) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (left ? " facing left" : " facing right"));
            const ArtTimeline t = runArt(runOf(row, left));
            EXPECT_EQ(t.firstActiveFrame(), row.firstActive);
            expectRect(t.attackAt(row.firstActive), left ? mirrored(row.facingRight) : row.facingRight);
            ASSERT_EQ(t.endFrame(), row.end);
            // The cost is read at the lowest point of the run, so SP gained later would not hide
            // it.
            EXPECT_EQ(t.lowestSp(), t.startSp - row.sp);
        }
    }
}

TEST(SeraArts2, HitsOnAPinnedEnemyAtTheRatedPower) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            for (const bool heavy : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (left ? " left" : " right") + (heavy ? " item 12" : ""));
                ArtRun run = runOf(row, left);
                // The offset is passed unchanged for both facings, so the rows need no mirrored
                // enemy position.
                run.enemyAt = std::pair{row.enemyDx, row.enemyDy};
                if (heavy) {
                    run.equipment = {12};
                }
                const auto hits = runArt(run).allHits();
                if (row.hits == atLeastOne) {
                    ASSERT_FALSE(hits.empty());
                } else {
                    ASSERT_EQ(hits.size(), static_cast<std::size_t>(row.hits));
                }
                // The rated power is that of the first hit. Later ones may differ: a thrown ball
                // strikes for 10 and its blast for 12.
                EXPECT_EQ(hits[0].power, heavy ? row.powerWithItem12 : row.power);
            }
        }
    }
}

TEST(SeraArts2, StrikeGrowsWithTheChargeUpTo120Frames) {
    struct Case {
        int charge, power, armour, combo;
        float knockY;
    };
    // Beyond a charge of 120 nothing grows, so 500 gives the same blow. knockY is 12 plus a
    // quarter of the charge in whole numbers: 19 gives 12 + 4 = 16, and 60 gives 12 + 15 = 27.
    for (const Case& c : {Case{19, 69, 5, 20, 16.0f}, Case{60, 160, 10, 25, 27.0f},
                          Case{120, 460, 30, 45, 42.0f}, Case{500, 460, 30, 45, 42.0f}}) {
        SCOPED_TRACE(c.charge);
        const AttackSpec blow = sera_skill::Strike::blowAt(c.charge);
        EXPECT_EQ(blow.power, c.power);
        EXPECT_EQ(blow.armourDamage, c.armour);
        EXPECT_EQ(blow.comboFrames, c.combo);
        EXPECT_NEAR(blow.knockY, c.knockY, 1e-3);
    }
    // Held through frame 59, released on 60: the blow is out on 63 to 66 at the power of charge 60.
    ArtRun run;
    run.start = makeArt<sera_skill::Strike>();
    // The blow follows its charge by three frames, 60 to 63, and the art ends 27 frames later. The
    // tapped row fits the same pattern: charge 19 with power 69, out on 22 and over on 49.
    run.keys = {{GameKey::Arts, {1, 59}}};
    run.enemyAt.reset();
    run.frames = 120;
    const ArtTimeline alone = runArt(run);
    EXPECT_EQ(alone.firstActiveFrame(), 63);
    EXPECT_EQ(alone.lastActiveFrame(), 66);
    EXPECT_EQ(alone.endFrame(), 90);
    // Its hit holds her 16 frames and the scene freezes 4 updates after it: the blow stays out longer.
    run.enemyAt = std::pair{0.0f, 160.0f};
    const ArtTimeline struck = runArt(run);
    // The rectangle now stays out for 20 more frames while touching the enemy, and must still
    // strike just once.
    ASSERT_EQ(struck.allHits().size(), 1u);
    EXPECT_EQ(struck.allHits()[0].power, 160);
    EXPECT_EQ(struck.lastActiveFrame(), 66 + 16 + 4);
}

TEST(SeraArts2, DiveWavePowerFollowsTheFallCappedByLevel) {
    struct Case {
        int frame, level, power, armour;
    };
    // Power rises by 12 a frame: 40 at frame 8, and 40 + 22 * 12 = 304 at frame 30. At frame 200
    // the cap holds, and each level lifts it by 240. Armour damage takes no level and depends on
    // the frame alone.
    for (const Case& c : {Case{8, 1, 40, 1}, Case{30, 1, 304, 5}, Case{200, 1, 904, 30},
                          Case{200, 2, 1144, 30}, Case{200, 3, 1384, 30}}) {
        SCOPED_TRACE(std::to_string(c.frame) + " level " + std::to_string(c.level));
        EXPECT_EQ(sera_skill::Dive::wavePower(c.frame, c.level), c.power);
        EXPECT_EQ(sera_skill::Dive::waveArmour(c.frame), c.armour);
    }
}

TEST(SeraArts2, ALongDiveKeepsFallingPastFrame30AndEnds30FramesAfterItLands) {
    ArtRun run;
    run.start = makeArt<sera_skill::Dive>(1);
    // The start is high enough for the fall to outlast frame 31, and the run has to be long enough
    // to hold the landing and the 30 frames after it.
    run.startHeight = 2500.0f;
    run.enemyAt.reset();
    run.frames = 110;
    const ArtTimeline t = runArt(run);
    const int landing = t.lastActiveFrame(); // the wave, one frame on landing
    // If she landed earlier, the check of frame 31 would say nothing about a long fall, so the
    // test stops here.
    ASSERT_GT(landing, 31);
    EXPECT_TRUE(t.frames[31].startedActionRuns);
    EXPECT_EQ(t.endFrame(), landing + 30);
    EXPECT_EQ(t.frames[static_cast<std::size_t>(landing)].attacks.size(), 1u);
}

TEST(SeraArts2, EveryLaserSegmentPiercesAndStrikesATargetOnce) {
    ArtRun run;
    run.start = makeArt<sera_skill::Laser>();
    // While the key is held a segment leaves every second frame and costs 1 SP, which makes five
    // segments and 5 SP. The art ends 20 frames after the last one, on 40; the tapped laser does
    // the same with 12 and 32.
    run.keys = {{GameKey::Arts, {1, 19}}};
    run.frames = 60;
    const ArtTimeline t = runArt(run);
    EXPECT_EQ(t.allHits().size(), 5u); // segments of frames 12, 14, 16, 18 and 20
    EXPECT_EQ(t.startSp - t.lowestSp(), 5);
    EXPECT_EQ(t.endFrame(), 40);
}

// Bomb and mine start the same burst effect, so one name counts both.
int burstsStarted(const ArtTimeline& t) {
    int count = 0;
    for (const TimelineFrame& f : t.frames) {
        count += static_cast<int>(std::count_if(f.effects.begin(), f.effects.end(),
                                                [](const EffectStart& e) { return e.name == "mine_burst"; }));
    }
    return count;
}

TEST(SeraArts2, ThrownBallsBurstAndTheBlastStrikesEveryFifthFrame) {
    for (const bool mine : {true, false}) {
        SCOPED_TRACE(mine ? "mine" : "bomb");
        ArtRun run;
        run.start = mine ? makeArt<sera_skill::Mine>() : makeArt<sera_skill::Bomb>(1);
        run.frames = 80;
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(burstsStarted(t), 1);
        const auto hits = t.allHits();
        // A 32-frame blast that strikes every fifth frame hits at 0, 5, 10 and so on up to 30,
        // which is seven times.
        ASSERT_EQ(hits.size(), 8u); // the ball once, the 32-frame blast 7 times
        EXPECT_EQ(hits[0].power, 10);
        // The count starts at 2 because the gap between the ball's hit and the first hit of the
        // blast follows no five-frame rhythm.
        for (std::size_t k = 2; k < hits.size(); ++k) {
            EXPECT_EQ(hits[k].playFrame - hits[k - 1].playFrame, 5);
            EXPECT_EQ(hits[k].power, 12);
        }
    }
    // With nothing to touch the bomb bursts on the ground; the mine lies.
    for (const bool mine : {true, false}) {
        ArtRun run;
        run.start = mine ? makeArt<sera_skill::Mine>() : makeArt<sera_skill::Bomb>(1);
        run.enemyAt.reset();
        run.frames = 100;
        EXPECT_EQ(burstsStarted(runArt(run)), mine ? 0 : 1) << (mine ? "mine" : "bomb");
    }
}

TEST(SeraArts2, HealPulsesSixTimesOnHerOrOnSakiWithUpNeverRevivingSaki) {
    // Self: 35 a pulse, at the cast's frames 6 to 36.
    ArtRun self;
    self.start = makeArt<sera_skill::SpellHeal>(1);
    self.enemyAt.reset();
    self.frames = 120;
    // The 300 missing points are more than the 210 that six pulses give, so the upper limit cannot
    // hide a pulse.
    self.prepare = [](GameScene&, PlayerCharacter& h, PinnedEnemy*) { h.hp = h.maxHp - 300; };
    const ArtTimeline t = runArt(self);
    EXPECT_EQ(t.endFrame(), 68); // the chant; the cast follows
    // The cast counts from the end of the chant, so its frame 6 is frame 74 of the run.
    EXPECT_EQ(t.frames[74].hp - t.frames[73].hp, 35);
    EXPECT_EQ(t.frames.back().hp - t.frames[1].hp, 210);

    // Saki down at -100, Up held as the cast begins (level 1: 35 a pulse): -65, then 0 from the third.
    ArtRun saki = self;
    // Up is pressed only after the chant has ended, which shows that the target is chosen when the
    // cast begins and not when the spell is started.
    saki.keys = {{GameKey::Up, {69, 70}}};
    saki.prepare = [](GameScene& scene, PlayerCharacter&, PinnedEnemy*) { scene.getSaki()->hp = -100; };
    const ArtTimeline s = runArt(saki);
    EXPECT_EQ(s.frames[74].partnerHp, -65);
    // The third pulse falls on 68 + 18 = 86. Saki stands at -30 by then, and 35 more would make 5,
    // but the heal stops at 0.
    EXPECT_EQ(s.frames[86].partnerHp, 0);
    EXPECT_EQ(s.frames.back().partnerHp, 0);
    EXPECT_EQ(s.frames.back().hp, s.frames[1].hp);
}

} // namespace
} // namespace tesk::test
