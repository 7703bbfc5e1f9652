// Chain cancel from the basic attacks: which press on which frame ends the attack, with what SP,
// swap charges and chain, and what the driver makes of it on that frame.
#include "game/player/PlayerCharacter.h"
#include "game/saki_skill/SakiBasicAttacks.h"
#include "game/scene/GameScene.h"
#include "game/sera_skill/SeraBasicAttacks.h"
#include "tests/support/game/ArtTimeline.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

namespace tesk::test {
namespace {

// The rows below fill these fields by position, so a field added or moved here has to be added or
// moved in every row.
struct Row {
    const char* name;
    bool sera;
    ArtFactory art;
    int frame;
    std::vector<GameKey> keys; // pressed on frame (direction keys held then)
    std::int32_t sp;           // below the top, so full gauges refill no charges
    std::int32_t charges;
    std::int32_t exGauge;
    // The slots already used in this chain. A slot listed here can't be cancelled into again.
    std::vector<std::int32_t> chainBefore;
    // On the press frame:
    bool cancelled;
    bool swapped;
    std::vector<std::int32_t> chainAfter;
    std::int32_t chargesAfter;
};

// Most attacks appear in pairs around the first frame of their window: Slash1 refuses arts on
// frame 9 and takes them on 10, Slash2 opens on 12, Kick1 on 10, and Saki's Slash2 takes a swap
// from 14. The chain numbers name the slot that was entered: 5 for Arts alone, 3 with Right and
// Down held, 6 for the EX art. A swap on frame 10 of Slash1 costs one of two charges, but on frame
// 12 it costs none. The EX art needs a gauge of 100000, so 99999 is refused.
const Row rows[] = {
    {"Slash1 arts before the window",
     true,
     makeArt<sera_skill::Slash1>(),
     9,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
    {"Slash1 arts",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     true,
     false,
     {5},
     2},
    {"Slash1 arts reused",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Arts},
     90,
     2,
     0,
     {5},
     false,
     false,
     {5},
     2},
    {"Slash1 arts fallback slot",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Arts, GameKey::Right, GameKey::Down},
     90,
     2,
     0,
     {},
     true,
     false,
     {3},
     2},
    {"Slash1 arts fallback reused",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Arts, GameKey::Right, GameKey::Down},
     90,
     2,
     0,
     {3},
     false,
     false,
     {3},
     2},
    {"Slash1 arts with SP 0",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Arts},
     0,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
    {"Slash1 swap cancel",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Swap},
     90,
     2,
     0,
     {},
     true,
     true,
     {},
     1},
    {"Slash1 swap without charges",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::Swap},
     90,
     0,
     0,
     {},
     false,
     false,
     {},
     0},
    {"Slash1 swap-out keeps the charges",
     true,
     makeArt<sera_skill::Slash1>(),
     12,
     {GameKey::Swap},
     90,
     2,
     0,
     {},
     true,
     true,
     {},
     2},
    {"Slash1 EX",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::ExArts},
     90,
     2,
     100000,
     {},
     true,
     false,
     {6},
     2},
    {"Slash1 EX without gauge",
     true,
     makeArt<sera_skill::Slash1>(),
     10,
     {GameKey::ExArts},
     90,
     2,
     99999,
     {},
     false,
     false,
     {},
     2},
    {"Slash2 arts",
     true,
     makeArt<sera_skill::Slash2>(),
     12,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     true,
     false,
     {5},
     2},
    {"Slash2 arts early",
     true,
     makeArt<sera_skill::Slash2>(),
     11,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
    {"Sera Punch1 never",
     true,
     makeArt<sera_skill::Punch1>(0),
     10,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
    {"Kick1 arts",
     false,
     makeArt<saki_skill::Kick1>(),
     10,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     true,
     false,
     {5},
     2},
    {"Kick1 arts early",
     false,
     makeArt<saki_skill::Kick1>(),
     9,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
    {"Saki Slash2 ignores arts",
     false,
     makeArt<saki_skill::Slash2>(),
     14,
     {GameKey::Arts},
     90,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
    {"Saki Slash2 swap",
     false,
     makeArt<saki_skill::Slash2>(),
     14,
     {GameKey::Swap},
     90,
     2,
     0,
     {},
     true,
     true,
     {},
     1},
    {"Saki Slash2 swap early",
     false,
     makeArt<saki_skill::Slash2>(),
     13,
     {GameKey::Swap},
     90,
     2,
     0,
     {},
     false,
     false,
     {},
     2},
};

// Plays each row's attack up to the press frame with the keys going down there, then compares the
// timeline's entry for that frame with the row. The state the row asks for is set in the prepare
// step, before the frames are played.
TEST(ChainCancel, Table) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArtRun run;
        run.sera = row.sera;
        run.start = row.art;
        run.sp = row.sp;
        // The prepare step writes through the enemy pointer and takes the scene's last enemy as
        // the target, so every run needs this enemy. Out of reach, it isn't hit by the attack, and
        // a hit can't disturb the values compared.
        run.enemyAt = std::pair{500.0f, 0.0f}; // the target, out of reach
        run.frames = row.frame;
        for (GameKey key : row.keys) {
            // First and last frame are the same, so the key is down for that frame alone.
            // Direction keys go in the same way and are held together with the button.
            run.keys.push_back({key, {row.frame, row.frame}});
        }
        run.prepare = [&row](GameScene& scene, PlayerCharacter& heroine, PinnedEnemy* enemy) {
            enemy->comboTimer = 60; // in a combo, so a swap cancel may take it on
            heroine.setTarget(scene.enemies().back());
            // Charges and gauge belong to the scene, while the chain belongs to the heroine, so
            // the row's starting state is written to two places.
            scene.chainSwapCharges = row.charges;
            scene.exGauge = row.exGauge;
            heroine.chain = row.chainBefore;
            // The same in every row, so the partner's time off the field is not what makes one row
            // swap and another refuse.
            scene.getPartner()->framesSinceSwappedOut = 100;
        };
        const ArtTimeline t = runArt(run);
        const TimelineFrame& f = t.frames[static_cast<std::size_t>(row.frame)];
        // The attack must still run one frame earlier. Otherwise an attack that had ended by
        // itself would pass for a cancelled one.
        EXPECT_TRUE(t.frames[static_cast<std::size_t>(row.frame - 1)].startedActionRuns);
        EXPECT_EQ(!f.startedActionRuns, row.cancelled);
        EXPECT_EQ(f.swappedOut, row.swapped);
        // After a swap the chain is not compared, so the empty chainAfter of the swap rows carries
        // no expectation.
        if (!row.swapped) {
            EXPECT_EQ(f.chain, row.chainAfter);
        }
        EXPECT_EQ(f.swapCharges, row.chargesAfter);
        // A cancel spends nothing (the neutral frame may regenerate); an art it starts pays its own SP.
        const bool startedArt = row.cancelled && f.chain != row.chainBefore;
        // A chain that changed along with the cancel, such as from empty to 5, shows that an art
        // began and paid. In the other cases, refused presses included, the SP must not fall below
        // the row's starting value.
        if (!startedArt) {
            EXPECT_GE(f.sp, row.sp);
        }
    }
}

} // namespace
} // namespace tesk::test
