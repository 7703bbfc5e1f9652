// The chant of a spell with a test cast: SP paid frame by frame in single precision, the cast on
// release, the hold limit, cancel against keep, and the kept spell's use and SP cap.
#include "game/player/PlayerSpell.h"
#include "game/player/CastAction.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerResource.h"
#include "tests/support/game/ArtTimeline.h"
#include "tests/support/game/SceneHarness.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeinfo>

namespace tesk::test {
namespace {

// A cast that draws nothing and only counts its calls, so the SP, sounds and timing a test sees
// come from the shared spell and cast code, not from a real spell's effects.
class TestCast final : public CastAction {
public:
    explicit TestCast(PlayerCharacter& owner)
        : CastAction(owner, {-1, -1, 5, CastMove::stillTo9, 20, ArtEnd::groundOrFall}) {}
    void draw(vx::game::Graphics3D&) override {}
    int casts = 0;

protected:
    void cast() override { ++casts; }
};

// Chant length and cost vary by test. The cast is built together with the spell and handed to the
// base, which switches to it when the chant is released. The 3 is the kind under which this spell
// is kept.
class TestSpell final : public PlayerSpell {
public:
    TestSpell(PlayerCharacter& owner, std::int32_t chant, std::int32_t cost)
        : PlayerSpell(owner, {chant, cost, 30, 3, PlayerEffect::fireKeep, PlayerEffect::iceKeep},
                      vx::makeShared<TestCast>(owner)) {}
};

// Builds a run with no enemy. The lambda copies its captures because it is called after this
// function has returned. Callers add the Arts key themselves, since how long it is held decides
// how the chant ends.
ArtRun chant(bool sera, std::int32_t chantFrames, std::int32_t cost, int frames) {
    ArtRun run;
    run.sera = sera;
    run.enemyAt.reset();
    run.start = [=](PlayerCharacter& h) { return vx::makeShared<TestSpell>(h, chantFrames, cost); };
    run.frames = frames;
    return run;
}

// Compares the exact dynamic type, so a chant and the cast that follows it are told apart. A frame
// without an action matches nothing.
bool runs(const TimelineFrame& f, const std::type_info& type) {
    return f.action != nullptr && *f.action == type;
}

bool played(const TimelineFrame& f, const std::string& sound) {
    return std::find(f.sounds.begin(), f.sounds.end(), sound) != f.sounds.end();
}

TEST(PlayerSpell, PaysTheWholeCostByTheLastChantFrame) {
    for (const auto& [cost, frames] : {std::pair{16, 45}, {36, 60}, {32, 75}, {28, 30}, {30, 60}}) {
        SCOPED_TRACE(std::to_string(cost) + " over " + std::to_string(frames));
        ArtRun run = chant(false, frames, cost, frames + 10);
        run.keys = {{GameKey::Arts, {1, 400}}};
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(t.frames[8].sp, t.startSp); // nothing before the ninth frame
        // Payment runs from frame 9 to frame 8 + frames: for 16 SP over 45 frames, something is
        // still owed on frame 52 and exactly 16 are gone on 53. Rounding in the per-frame share
        // must neither finish early nor leave a remainder.
        EXPECT_GT(t.frames[static_cast<std::size_t>(7 + frames)].sp, t.startSp - cost);
        EXPECT_EQ(t.frames[static_cast<std::size_t>(8 + frames)].sp, t.startSp - cost);
        // Arts is still held here, so waiting with a complete chant costs nothing more.
        EXPECT_EQ(t.frames.back().sp, t.startSp - cost);
        for (std::size_t k = 1; k < t.frames.size(); ++k) {
            EXPECT_LE(t.frames[k].sp, t.frames[k - 1].sp) << k;
        }
    }
}

TEST(PlayerSpell, AChantStartedShortOfSpLeavesDebt) {
    // The chant completes on frame 68, inside the 70 run. SP is not clamped at zero: 10 - 36 =
    // -26.
    ArtRun run = chant(false, 60, 36, 70);
    run.sp = 10;
    run.keys = {{GameKey::Arts, {1, 400}}};
    EXPECT_EQ(runArt(run).frames.back().sp, -26);
}

TEST(PlayerSpell, ReleasedEarlyCastsOnTheFrameTheChantCompletes) {
    ArtRun run = chant(true, 30, 20, 60);
    // Arts is let go after frame 10, yet the chant goes on to frame 38 (8 + 30) before the cast
    // replaces it.
    run.keys = {{GameKey::Arts, {1, 10}}};
    const ArtTimeline t = runArt(run);
    EXPECT_TRUE(runs(t.frames[37], typeid(TestSpell)));
    EXPECT_TRUE(runs(t.frames[38], typeid(TestCast)));
    EXPECT_TRUE(played(t.frames[38], "cursor22"));
    EXPECT_TRUE(played(t.frames[9], "eco03"));
    EXPECT_EQ(t.endFrame(), 38);
}

TEST(PlayerSpell, AHeldChantIsLostThreeHundredFramesAfterCompletion) {
    ArtRun run = chant(true, 30, 20, 340);
    // Held beyond the end of the run, so no release can trigger the cast: complete on 38, dropped
    // on 338.
    run.keys = {{GameKey::Arts, {1, 400}}};
    const ArtTimeline t = runArt(run);
    EXPECT_TRUE(runs(t.frames[337], typeid(TestSpell)));
    EXPECT_EQ(t.frames[338].action, nullptr);
    EXPECT_EQ(t.frames[337].sp, t.startSp - 20); // its SP stays spent
}

TEST(PlayerSpell, JumpWithDownKeepsOnlySakisCompleteChant) {
    struct Row {
        bool sera;
        int frame; // of the Jump press; the chant completes on 38
        GameKey direction;
        std::int32_t kept;
        const char* sound;
    };
    // The second row is the base case; each other row changes one condition: chant incomplete, Up
    // instead of Down, Sera instead of Saki. The sound tells keeping from cancelling.
    const Row rows[] = {
        {false, 20, GameKey::Down, PlayerCharacter::noKeptSpell, "crash25"},
        {false, 40, GameKey::Down, 3, "mecha07"},
        {false, 40, GameKey::Up, PlayerCharacter::noKeptSpell, "crash25"},
        {true, 40, GameKey::Down, PlayerCharacter::noKeptSpell, "crash25"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.sera ? "Sera" : "Saki") + " frame " + std::to_string(row.frame));
        ArtRun run = chant(row.sera, 30, 28, row.frame + 2);
        run.keys = {{GameKey::Arts, {1, 400}},
                    {row.direction, {row.frame, row.frame}},
                    {GameKey::Jump, {row.frame, row.frame}}};
        std::int32_t kept = -1;
        run.prepare = [&kept](GameScene&, PlayerCharacter& h, PinnedEnemy*) { kept = h.keptSpellKind; };
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(kept, PlayerCharacter::noKeptSpell);
        EXPECT_EQ(t.endFrame(), row.frame);
        // Keeping and cancelling both end the chant on the very frame of the press.
        EXPECT_EQ(t.frames[static_cast<std::size_t>(row.frame)].action, nullptr);
        EXPECT_TRUE(played(t.frames[static_cast<std::size_t>(row.frame)], row.sound));
        EXPECT_LT(t.frames.back().sp, t.startSp); // paid SP stays paid
    }
}

TEST(PlayerSpell, AKeptSpellCapsSpAndIsUsedUpByItsOwnKindOnly) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    scene.switchCharacter();
    // Fetched after the switch, because getPlayer() returns the heroine now in play.
    PlayerCharacter& saki = *scene.getPlayer();
    saki.clearAction();
    saki.setKeptSpell(0); // ice holds back 25
    ASSERT_NE(saki.keptSpellEffect, nullptr);
    saki.gauge = 10;
    harness.step(600);
    // Regeneration stops at the reduced cap, not at gaugeMax: with a maximum of 100 it would rest
    // at 75.
    EXPECT_EQ(saki.gauge, saki.gaugeMax - 25);

    // With an empty gauge, a cast that charged SP would show as a negative value below.
    saki.gauge = 0;
    EXPECT_FALSE(takeKeptSpell(saki, 1, saki.keptSpellKind)); // fire: the chant, the store stays
    EXPECT_EQ(saki.keptSpellKind, 0);
    EXPECT_TRUE(takeKeptSpell(saki, 0, saki.keptSpellKind)); // cast at once, with no SP
    EXPECT_EQ(saki.keptSpellKind, PlayerCharacter::noKeptSpell);
    EXPECT_EQ(saki.keptSpellEffect, nullptr);
    EXPECT_EQ(saki.gauge, 0);
}

TEST(RandomChoice, LandsOnAChoiceByWeight) {
    SceneHarness harness;
    std::set<std::size_t> seen;
    for (int i = 0; i < 64; ++i) {
        // A weight of zero is never picked, whatever the draw. With equal weights, 64 draws miss
        // one side with a chance of about 1 in 2^63.
        EXPECT_EQ(randomChoice(harness.scene(), {0, 1}), 1u);
        EXPECT_EQ(randomChoice(harness.scene(), {1, 0}), 0u);
        seen.insert(randomChoice(harness.scene(), {1, 1}));
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{0, 1}));
}

} // namespace
} // namespace tesk::test
