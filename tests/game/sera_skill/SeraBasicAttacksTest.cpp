// Sera's basic combo and slide as timelines on the flat floor, facing both ways: when their
// rectangles are out and where, when they end and into what, and what a pinned enemy takes.
#include "game/sera_skill/SeraBasicAttacks.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/player/PlayerSquart.h"
#include "tests/support/game/ArtTimeline.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace tesk::test {
namespace {

// Plays each of Sera's basic attacks through runArt, which hands back a frame-by-frame record, and
// compares that record with fixed numbers. A table holds the factory, active frames, rectangle,
// length and power of each attack, and the first two tests walk it for both facings. The later
// tests build single runs with their own key presses, start height or enemy position. Frame
// numbers index the record directly, so changing an attack's length moves both the expected end
// and the frame that is looked up.
struct Row {
    const char* name;
    ArtFactory start;
    int firstActive, lastActive;
    WorldRect facingRight; // at firstActive, from her centre
    int end;
    int power, powerWithItem12;
};

// Rectangles are x, y, width and height: Punch1 covers 5 to 85 ahead of her, while Slash1 reaches
// from 40 behind to 140 ahead. Item 12 leaves four fifths of each power, so 20 becomes 16 and 120
// becomes 96.
const Row rows[] = {
    {"Punch1", makeArt<sera_skill::Punch1>(0), 6, 7, {5, -30, 80, 80}, 22, 20, 16},
    {"Punch1 step 1", makeArt<sera_skill::Punch1>(1), 6, 7, {5, -30, 80, 80}, 22, 20, 16},
    {"Slash1", makeArt<sera_skill::Slash1>(), 8, 10, {-40, -60, 180, 120}, 24, 80, 64},
    {"Slash2", makeArt<sera_skill::Slash2>(), 8, 11, {-45, -60, 180, 120}, 20, 120, 96},
    {"Sliding", makeArt<sera_skill::Sliding>(), 4, 21, {-21, -53, 80, 53}, 25, 10, 8},
};

TEST(SeraBasicAttacks, Timelines) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (left ? " facing left" : " facing right"));
            ArtRun run;
            run.start = row.start;
            run.facingLeft = left;
            // A run has an enemy unless it is taken out, and a hit could add to what is measured
            // here.
            run.enemyAt.reset();
            const ArtTimeline t = runArt(run);
            EXPECT_EQ(t.firstActiveFrame(), row.firstActive);
            EXPECT_EQ(t.lastActiveFrame(), row.lastActive);
            expectRect(t.attackAt(row.firstActive), left ? mirrored(row.facingRight) : row.facingRight);
            EXPECT_EQ(t.endFrame(), row.end);
            EXPECT_EQ(t.frames[static_cast<std::size_t>(row.end)].action, nullptr); // neutral on the ground
            EXPECT_EQ(t.frames.back().sp, t.startSp);                               // no SP
        }
    }
}

TEST(SeraBasicAttacks, HitsOnAPinnedEnemyOnceAtTheRatedPower) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            for (const bool heavy : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (left ? " left" : " right") + (heavy ? " item 12" : ""));
                ArtRun run;
                run.start = row.start;
                run.facingLeft = left;
                // The same pair serves both facings, so its first number counts ahead of her and
                // not toward positive x.
                run.enemyAt = std::pair{100.0f, 0.0f};
                if (heavy) {
                    run.equipment = {12};
                }
                const ArtTimeline t = runArt(run);
                const auto hits = t.allHits();
                // Fatal on a mismatch, because hits[0] is read next. Sliding is the hardest case:
                // its rectangle is out for 18 frames, 4 to 21, and must still hit only once.
                ASSERT_EQ(hits.size(), 1u);
                EXPECT_EQ(hits[0].power, heavy ? row.powerWithItem12 : row.power);
                EXPECT_EQ(hits[0].knockX > 0.0f, !left); // knock-back away from her
            }
        }
    }
}

TEST(SeraBasicAttacks, AnEnemyBehindOrOutOfReachIsNotHit) {
    // One enemy stands behind her and one well past the 85 pixels that the punch reaches ahead.
    for (const float dx : {-120.0f, 240.0f}) {
        ArtRun run;
        run.start = makeArt<sera_skill::Punch1>(0);
        run.enemyAt = std::pair{dx, 0.0f};
        EXPECT_TRUE(runArt(run).allHits().empty()) << dx;
    }
}

TEST(SeraBasicAttacks, SlashesInTheAirEndInTheFreeFallAndPunchesNeutral) {
    struct AirRow {
        ArtFactory start;
        int end;
        const std::type_info* next;
    };
    // The lengths equal those on the ground, 22, 24 and 20; only what follows differs. A null next
    // means that no action is running.
    const AirRow airRows[] = {{makeArt<sera_skill::Punch1>(0), 22, nullptr},
                              {makeArt<sera_skill::Slash1>(), 24, &typeid(PlayerFreeFall)},
                              {makeArt<sera_skill::Slash2>(), 20, &typeid(PlayerFreeFall)}};
    for (const AirRow& row : airRows) {
        ArtRun run;
        run.start = row.start;
        run.enemyAt.reset();
        run.startHeight = 300.0f;
        const ArtTimeline t = runArt(run);
        // Must hold before the lookup below, which takes the row's end as its index.
        ASSERT_EQ(t.endFrame(), row.end);
        const TimelineFrame& end = t.frames[static_cast<std::size_t>(row.end)];
        EXPECT_EQ(end.action == nullptr ? nullptr : end.action, row.next);
        EXPECT_FALSE(end.onGround);
    }
}

TEST(SeraBasicAttacks, ComboLinksOnAFreshPressAfterAHit) {
    // Attack pressed on run frames 3, 20, 40 and 60; each link hits the enemy before its press
    // counts, so the chain runs Punch1, Punch1 step 1, Slash1, Slash2.
    ArtRun run;
    run.start = makeArt<sera_skill::Punch1>(0);
    run.keys = {{GameKey::Attack, {3, 3}},
                {GameKey::Attack, {20, 20}},
                {GameKey::Attack, {40, 40}},
                {GameKey::Attack, {60, 60}}};
    // Slash2 lasts 20 frames and the last press is on frame 60, so 110 leaves room for the whole
    // chain to finish.
    run.frames = 110;
    const ArtTimeline t = runArt(run);
    std::vector<std::string> seen;
    for (const TimelineFrame& f : t.frames) {
        const std::string name = f.action ? f.action->name() : "";
        // A name is stored only when it differs from the last one stored, so a long action counts
        // once and neutral frames are skipped. The two punches merge into one entry, which is why
        // the hit count below is needed to show all four links.
        if (!name.empty() && (seen.empty() || seen.back() != name)) {
            seen.push_back(name);
        }
    }
    const std::vector<std::string> expected = {typeid(sera_skill::Punch1).name(),
                                               typeid(sera_skill::Slash1).name(),
                                               typeid(sera_skill::Slash2).name()};
    EXPECT_EQ(seen, expected);         // both punches share a class
    EXPECT_EQ(t.allHits().size(), 4u); // a new rect per link hits the same enemy again
    EXPECT_EQ(t.voices, voiceStems(true, {46, 47, 51, 58}));
}

TEST(SeraBasicAttacks, MashingAgainstAirNeverLeavesTheFirstPunch) {
    ArtRun run;
    run.start = makeArt<sera_skill::Punch1>(0);
    run.enemyAt.reset();
    // Single-frame presses on 1, 3, 5 up to 29 leave a gap between them, so each is a fresh press.
    // They run past frame 22, the punch's normal end.
    for (int k = 1; k <= 30; k += 2) {
        run.keys.push_back({GameKey::Attack, {k, k}});
    }
    const ArtTimeline t = runArt(run);
    EXPECT_EQ(t.endFrame(), 22);
}

TEST(SeraBasicAttacks, SlashHitSoundsSparksAndShake) {
    ArtRun run;
    run.start = makeArt<sera_skill::Slash1>();
    const ArtTimeline t = runArt(run);
    const TimelineFrame& hit = t.frames[8];
    ASSERT_EQ(hit.hits.size(), 1u);
    EXPECT_EQ(hit.sounds, std::vector<std::string>{"hit_s03_a"});
    std::vector<std::string> effects;
    // The 50 is the middle of Slash1's rectangle, -40 + 180 / 2, and the 100 is the enemy's x.
    // With her at 0 the effects would start at 75.
    for (const EffectStart& e : hit.effects) {
        effects.push_back(e.name);
        // Halfway between the rect's centre and the enemy's.
        EXPECT_NEAR(e.x, (hit.x + 50.0f + 100.0f) / 2.0f, 1e-2);
    }
    EXPECT_EQ(effects, (std::vector<std::string>{"slash_hit_renew", "smash_hit", "slash_hit3"}));
}

TEST(SeraBasicAttacks, SlideHasNoBodyRectUntilFrameFifteenAndEndsInTheCrouchWithDown) {
    ArtRun run;
    run.start = makeArt<sera_skill::Sliding>();
    run.enemyAt.reset();
    // Down stays held beyond the slide's end on frame 25, so it is still pressed when the next
    // action is chosen.
    run.keys = {{GameKey::Down, {1, 40}}};
    const ArtTimeline t = runArt(run);
    // The slide's attack rectangle is out from frame 4, so from 4 to 14 she can hit while having
    // no body rectangle.
    for (int k = 1; k <= 14; ++k) {
        EXPECT_FALSE(t.frames[static_cast<std::size_t>(k)].body) << k;
    }
    EXPECT_TRUE(t.frames[15].body);
    ASSERT_EQ(t.endFrame(), 25);
    EXPECT_TRUE(t.endedIn(typeid(PlayerSquart)));
    EXPECT_GT(t.frames[25].x, 150.0f); // 18 px a frame for ten frames, then undamped
}

} // namespace
} // namespace tesk::test
