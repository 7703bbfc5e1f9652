// Saki's jab string, kick and slash, and her back step, as timelines on the flat floor in both
// facings, against a pinned enemy where it matters.
#include "game/saki_skill/SakiBasicAttacks.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerSquart.h"
#include "game/player/PlayerSwoop.h"
#include "tests/support/game/ArtTimeline.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace tesk::test {
namespace {

// One basic attack: its timeline in empty air, and its power with no item, with item 12 and with
// item 10.
struct Row {
    const char* name;
    ArtFactory start;
    int firstActive, lastActive;
    WorldRect facingRight; // at firstActive, from her centre
    int end;
    int power, powerWithItem12, powerWithItem10;
};

// Item 12 leaves four fifths of each power, 130 x 0.8 = 104. Item 10 changes the slash alone: 136
// is what 130 x 1.05 = 136.5 gives when cut off, while jab and kick keep their 20 and 40.
const Row rows[] = {
    {"Punch1", makeArt<saki_skill::Punch1>(0), 5, 7, {5, -30, 80, 80}, 20, 20, 16, 20},
    {"Kick1", makeArt<saki_skill::Kick1>(), 6, 9, {5, -30, 80, 80}, 22, 40, 32, 40},
    {"Slash2", makeArt<saki_skill::Slash2>(), 7, 13, {-10, -50, 150, 110}, 27, 130, 104, 136},
};

// Plays each attack without an enemy, so no hit-stop shifts the frames. The last check shows that
// these attacks cost no SP.
TEST(SakiBasicAttacks, Timelines) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (left ? " facing left" : " facing right"));
            ArtRun run = sakiRun(row.start, left);
            run.enemyAt.reset();
            const ArtTimeline t = runArt(run);
            EXPECT_EQ(t.firstActiveFrame(), row.firstActive);
            EXPECT_EQ(t.lastActiveFrame(), row.lastActive);
            expectRect(t.attackAt(row.firstActive), left ? mirrored(row.facingRight) : row.facingRight);
            EXPECT_EQ(t.endFrame(), row.end);
            EXPECT_EQ(t.frames[static_cast<std::size_t>(row.end)].action, nullptr);
            EXPECT_EQ(t.frames.back().sp, t.startSp);
        }
    }
}

TEST(SakiBasicAttacks, DamageByRateAndTheBladeItemForTheSlashOnly) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            for (const int item : {0, 12, 10}) {
                SCOPED_TRACE(std::string(row.name) + (left ? " left" : " right") + " item " +
                             std::to_string(item));
                ArtRun run = sakiRun(row.start, left);
                if (item != 0) {
                    run.equipment = {item};
                }
                const auto hits = runArt(run).allHits();
                // The rect is out for several frames, three for the jab and seven for the slash,
                // yet the enemy may be hit just once.
                ASSERT_EQ(hits.size(), 1u);
                EXPECT_EQ(hits[0].power, item == 12   ? row.powerWithItem12
                                         : item == 10 ? row.powerWithItem10
                                                      : row.power);
                EXPECT_EQ(hits[0].knockX > 0.0f, !left);
            }
        }
    }
}

// Mashes the same keys twice, first into empty air and then at the enemy, so that the connection
// is the sole difference between repeated jabs and the kick.
TEST(SakiBasicAttacks, JabsGoOnWhileTheyMissAndAConnectingJabLeadsToTheKick) {
    std::vector<std::pair<GameKey, std::pair<int, int>>> mash;
    // Separate presses of one frame, on 2, 6, 10 and so on to 58, since a held key would be a
    // single press.
    for (int k = 2; k <= 60; k += 4) {
        mash.push_back({GameKey::Attack, {k, k}});
    }
    ArtRun miss = sakiRun(makeArt<saki_skill::Punch1>(0), false);
    miss.enemyAt.reset();
    miss.keys = mash;
    miss.frames = 60;
    const ArtTimeline air = runArt(miss);
    for (const TimelineFrame& f : air.frames) {
        // Null is allowed because she may be between actions; anything else than the jab, the kick
        // above all, fails.
        EXPECT_TRUE(f.action == nullptr || *f.action == typeid(saki_skill::Punch1));
    }
    EXPECT_EQ(air.voices, voiceStems(false, {44, 45, 45, 45, 45, 45})); // a jab every 12 frames

    ArtRun hit = sakiRun(makeArt<saki_skill::Punch1>(0), false);
    hit.keys = mash;
    hit.frames = 60;
    const ArtTimeline t = runArt(hit);
    bool kicked = false;
    for (const TimelineFrame& f : t.frames) {
        kicked = kicked || (f.action != nullptr && *f.action == typeid(saki_skill::Kick1));
    }
    EXPECT_TRUE(kicked);
}

// Looks at frame 7, the first active frame of the slash, and expects the hit, its sound and its
// effects to appear on that same frame.
TEST(SakiBasicAttacks, HeavySlashHit) {
    ArtRun run = sakiRun(makeArt<saki_skill::Slash2>(), false);
    const ArtTimeline t = runArt(run);
    const TimelineFrame& hit = t.frames[7];
    ASSERT_EQ(hit.hits.size(), 1u);
    EXPECT_EQ(hit.sounds, std::vector<std::string>{"hit_s05"});
    std::vector<std::string> effects;
    for (const EffectStart& e : hit.effects) {
        effects.push_back(e.name);
    }
    // The lists are compared whole, so the order in which the effects start counts as well, and an
    // extra one fails.
    EXPECT_EQ(effects, (std::vector<std::string>{"slash_hit_renew", "hibana", "smash_hit", "sousai"}));
}

TEST(SakiBasicAttacks, BackStepHasNoBodyRectAndRecoversFourteenUpdatesAfterLanding) {
    for (const bool left : {false, true}) {
        ArtRun run = sakiRun(makeArt<saki_skill::BackStep>(), left);
        run.enemyAt.reset();
        run.frames = 80;
        const ArtTimeline t = runArt(run);
        const int end = t.endFrame();
        // The end is used as an index and as the bound of the loops below, so it must be a real
        // frame.
        ASSERT_GT(end, 0);
        int landed = 0;
        // The search starts on 5, after the hop on 4, because she still stands on the floor before
        // it and those frames would pass for the landing. It stops at the first frame on the
        // ground.
        for (int k = 5; k < end && landed == 0; ++k) {
            landed = t.frames[static_cast<std::size_t>(k)].onGround ? k : 0;
        }
        EXPECT_FALSE(t.frames[4].onGround); // the hop on frame 4
        // The action still runs on the 14 frames after the landing and is gone on the fifteenth.
        EXPECT_EQ(end, landed + 15);
        for (int k = 1; k < end; ++k) {
            EXPECT_FALSE(t.frames[static_cast<std::size_t>(k)].body) << k;
        }
        EXPECT_TRUE(t.frames[static_cast<std::size_t>(end)].body); // neutral again
        EXPECT_EQ(t.frames[static_cast<std::size_t>(end)].action, nullptr);
        EXPECT_EQ(t.frames[static_cast<std::size_t>(end)].x < t.startX, !left); // backwards
    }
}

// Down leads to two different ends: held throughout, it turns the recovery into the crouch;
// together with a press of Jump in the air, it breaks the step off at once.
TEST(SakiBasicAttacks, BackStepEndsInTheCrouchWithDownOrDivesFromTheAir) {
    ArtRun crouch = sakiRun(makeArt<saki_skill::BackStep>(), false);
    crouch.enemyAt.reset();
    crouch.keys = {{GameKey::Down, {1, 80}}};
    crouch.frames = 80;
    EXPECT_TRUE(runArt(crouch).endedIn(typeid(PlayerSquart)));

    ArtRun dive = sakiRun(makeArt<saki_skill::BackStep>(), false);
    dive.enemyAt.reset();
    // Down is already held when Jump is pressed on 10 and stays held past it, so the pair is seen
    // on that frame, and the action ends on the same one.
    dive.keys = {{GameKey::Down, {8, 12}}, {GameKey::Jump, {10, 10}}};
    const ArtTimeline t = runArt(dive);
    EXPECT_EQ(t.endFrame(), 10);
    EXPECT_TRUE(t.endedIn(typeid(PlayerSwoop)));
}

} // namespace
} // namespace tesk::test
