// Sera's arts, EX art and swap-in slash as timelines on the flat floor, facing both ways: SP,
// when their rectangles are out and where, when they end and into what, and what a pinned enemy
// takes at rate 100 and with item 12.
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/CCASlash1.h"
#include "game/sera_skill/Devine.h"
#include "game/sera_skill/Horn.h"
#include "game/sera_skill/Photon.h"
#include "game/sera_skill/SeraBasicAttacks.h"
#include "game/sera_skill/SeraSpells.h"
#include "game/sera_skill/Shield.h"
#include "game/sera_skill/SmashSpiral.h"
#include "game/sera_skill/Sonic.h"
#include "game/sera_skill/Tail.h"
#include "game/sera_skill/Wing.h"
#include "tests/support/game/ArtTimeline.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <typeinfo>

namespace tesk::test {
namespace {

// This stands for arts whose number of hits is not pinned down; for them the tests ask for one hit
// or more.
constexpr int atLeastOne = -1;

// A lastActive of 0 means that the last frame is not checked, as for Photon0. endsInFall marks
// arts that leave her in the air, where free fall has to take over. The enemy has just a sideways
// offset, since its height offset is 0 in these runs.
struct Row {
    const char* name;
    ArtFactory start;
    int sp;
    int firstActive, lastActive;
    WorldRect facingRight; // first rect at firstActive, from her centre
    int end;
    bool endsInFall;
    float enemyDx;
    int hits; // atLeastOne for the multi-hit arts
    int power, powerWithItem12;
    int frames;
};

// Power with item 12 is four fifths with the fraction dropped, so 17 gives 13.6 and is expected as
// 13. SpellWind1 ends on frame 38 while its rectangles are out from 51 to 71: they outlive the
// action that was started, so its run goes on to 110 frames.
const Row rows[] = {
    {"Devine",
     makeArt<sera_skill::Devine>(),
     100,
     30,
     138,
     {-20, -108, 240, 216},
     175,
     false,
     200,
     13,
     75,
     60,
     180},
    {"CCASlash1 without target",
     [](PlayerCharacter& h) { return vx::makeShared<sera_skill::CCASlash1>(h, nullptr); },
     0,
     5,
     8,
     {-40, -60, 180, 180},
     20,
     false,
     100,
     1,
     50,
     40,
     30},
    {"Wing",
     makeArt<sera_skill::Wing>(1),
     14,
     5,
     21,
     {10, 20, 120, 60},
     48,
     true,
     100,
     atLeastOne,
     17,
     13,
     90},
    {"Horn tapped",
     makeArt<sera_skill::Horn>(1),
     12,
     8,
     17,
     {120, -60, 30, 120},
     27,
     false,
     150,
     atLeastOne,
     26,
     20,
     40},
    {"Photon0 tapped",
     makeArt<sera_skill::Photon0>(1),
     4,
     14,
     0,
     {40, 0, 40, 40},
     32,
     false,
     100,
     2,
     12,
     9,
     45},
    {"SpellWind1",
     makeArt<sera_skill::SpellWind1>(1),
     28,
     51,
     71,
     {140, -80, 120, 160},
     38,
     false,
     200,
     5,
     38,
     30,
     110},
    {"Smash1",
     makeArt<sera_skill::Smash1>(1),
     18,
     18,
     19,
     {-20, -60, 260, 280},
     30,
     false,
     100,
     1,
     110,
     88,
     40},
    {"Spiral",
     makeArt<sera_skill::Spiral>(),
     16,
     5,
     24,
     {-160, -30, 320, 105},
     54,
     true,
     100,
     atLeastOne,
     23,
     18,
     60},
    {"Tail", makeArt<sera_skill::Tail>(), 22, 11, 15, {-10, -120, 240, 240}, 33, false, 100, 1, 115, 92, 40},
    {"Sonic", makeArt<sera_skill::Sonic>(), 12, 13, 38, {-44, -94, 120, 100}, 45, false, 200, 1, 80, 64, 50},
    {"Shield tapped",
     makeArt<sera_skill::Shield>(1),
     15,
     4,
     18,
     {-120, -120, 240, 240},
     36,
     false,
     100,
     atLeastOne,
     10,
     8,
     40},
};

// Both table tests run through here, so a row is played under the same conditions in each. The
// timeline test leaves the enemy out, because the hold and freeze of a hit would shift the later
// frames; the power test needs it in reach.
ArtTimeline runRow(const Row& row, bool left, bool enemy, bool heavy) {
    ArtRun run;
    run.start = row.start;
    run.facingLeft = left;
    run.frames = row.frames;
    if (enemy) {
        // The sideways offset keeps its sign for both facings, so one value per row is enough.
        run.enemyAt = std::pair{row.enemyDx, 0.0f};
    } else {
        run.enemyAt.reset();
    }
    if (heavy) {
        run.equipment = {12};
    }
    return runArt(run);
}

TEST(SeraArts, Timelines) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (left ? " facing left" : " facing right"));
            const ArtTimeline t = runRow(row, left, false, false);
            EXPECT_EQ(t.firstActiveFrame(), row.firstActive);
            if (row.lastActive > 0) {
                EXPECT_EQ(t.lastActiveFrame(), row.lastActive);
            }
            expectRect(t.attackAt(row.firstActive), left ? mirrored(row.facingRight) : row.facingRight);
            // The end frame is used as an index below, so a wrong one has to stop the test here.
            ASSERT_EQ(t.endFrame(), row.end);
            const TimelineFrame& end = t.frames[static_cast<std::size_t>(row.end)];
            if (row.endsInFall) {
                EXPECT_EQ(end.action, &typeid(PlayerFreeFall));
            } else if (row.end < row.frames - 1) {
                // Frame 1 shows the action that was started. After the end she may have no action
                // or a different one, but the same one would mean that the art is still going.
                EXPECT_TRUE(end.action == nullptr || end.action != t.frames[1].action);
            }
            EXPECT_EQ(t.lowestSp(), t.startSp - row.sp);
        }
    }
}

TEST(SeraArts, HitsOnAPinnedEnemyAtTheRatedPower) {
    for (const Row& row : rows) {
        for (const bool left : {false, true}) {
            for (const bool heavy : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (left ? " left" : " right") + (heavy ? " item 12" : ""));
                const auto hits = runRow(row, left, true, heavy).allHits();
                // The marker is handled first, as it must not reach the cast below. Both branches
                // assert, because the first hit is read right after them and must exist.
                if (row.hits == atLeastOne) {
                    ASSERT_FALSE(hits.empty());
                } else {
                    ASSERT_EQ(hits.size(), static_cast<std::size_t>(row.hits));
                }
                // The first hit alone carries the rated power, so the other hits of an art are
                // counted at most.
                EXPECT_EQ(hits[0].power, heavy ? row.powerWithItem12 : row.power);
            }
        }
    }
}

TEST(SeraArts, DevineHasNoHurtboxAndItsBeamThinsToNothingInItsFacing) {
    ArtRun run;
    run.start = makeArt<sera_skill::Devine>();
    run.enemyAt.reset();
    run.frames = 176;
    const ArtTimeline t = runArt(run);
    // The check runs from the first frame to 174, the last before the art ends on 175. The run of
    // 176 frames keeps that end inside the timeline.
    for (int k = 1; k < 175; ++k) {
        EXPECT_FALSE(t.frames[static_cast<std::size_t>(k)].body) << k;
    }
    // The scale keeps the mirror and stops at 0 instead of turning the beam inside out.
    for (const bool left : {false, true}) {
        const float sx = left ? -1.0f : 1.0f;
        // The sign of the first value alone carries the facing, so it must stay at full size while
        // the other two shrink.
        EXPECT_EQ(sera_skill::Devine::beamScale(135, left), (std::array<float, 3>{sx, 1.0f, 1.0f}));
        // The beam loses 0.04 a frame after 135, so five frames leave 0.8 and it reaches 0 at 160.
        // Without the lower limit, frame 175 would give -0.6.
        EXPECT_NEAR(sera_skill::Devine::beamScale(140, left)[1], 0.8f, 1e-3);
        EXPECT_EQ(sera_skill::Devine::beamScale(140, left)[0], sx);
        EXPECT_EQ(sera_skill::Devine::beamScale(175, left), (std::array<float, 3>{sx, 0.0f, 0.0f}));
    }
}

TEST(SeraArts, SpiralStrikesEverySecondFrameOfItsOwnMotion) {
    ArtRun run;
    run.start = makeArt<sera_skill::Spiral>();
    run.frames = 60;
    const auto hits = runArt(run).allHits();
    // Twenty active frames with a hit on every second one make ten. If the clock ran on during
    // hit-stop, the frozen updates would bring the next hit forward and the count would change.
    EXPECT_EQ(hits.size(), 10u); // frames 5-24; its hit-stop pauses the re-hit clock too
}

} // namespace
} // namespace tesk::test
