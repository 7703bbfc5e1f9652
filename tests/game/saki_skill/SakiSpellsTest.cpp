// Saki's spells on the flat floor: the catalogue's choice of chant or cast by the kept spell, the
// chants' length, SP and cast, and each cast's shots against a pinned enemy, in both facings.
#include "game/player/PlayerArtsInfo.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerFreeFall.h"
#include "game/player/Saki.h"
#include "game/saki_skill/DarkSpells.h"
#include "game/saki_skill/FireSpells.h"
#include "game/saki_skill/IceSpell.h"
#include "game/saki_skill/ThunderSpells.h"
#include "game/scene/FightingCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Shot.h"
#include "tests/support/game/ArtTimeline.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <typeinfo>
#include <vector>

namespace tesk::test {
namespace {

using namespace saki_skill;

// Saki's run with no enemy in front of her.
ArtRun soloRun(ArtFactory start, bool left, int frames) {
    ArtRun run = sakiRun(std::move(start), left, frames);
    // A test that wants an enemy sets enemyAt again on the returned run, after this call; set any
    // earlier it would be cleared here.
    run.enemyAt.reset();
    return run;
}

// Goes through the catalogue instead of naming an action class, so the run starts with whatever
// create picks. With no kept spell that is the art's chant. The lambda captures id, level and kept
// by value, as it runs long after this call has returned.
ArtFactory art(int id, int level, int kept = PlayerCharacter::noKeptSpell) {
    return [=](PlayerCharacter& h) { return makeArtsInfo(id)->create(h, level, 0, kept); };
}

// Compares the exact type, so an action of a derived class would not count. A frame without an
// action matches nothing, and the null check has to come before the dereference.
bool runs(const TimelineFrame& f, const std::type_info& type) {
    return f.action != nullptr && *f.action == type;
}

// Expected x values are written for facing right with Saki at 0. The mirror holds for centres, not
// for left edges: a box 60 wide centred 200 ahead has its left edge at 170 facing right but at
// -230 facing left, so half widths are taken off after side(), as in side(left, 200) - 30.
float side(bool left, float x) {
    return left ? -x : x;
}

std::vector<ReceivedHit> hitsOf(const ArtRun& run) {
    return runArt(run).allHits();
}

TEST(SakiSpellArts, KeptSpellOfTheArtsKindCastsAtOnceAndIsUsedUp) {
    // One call of create: the art and its level, the kind kept beforehand, then what must come out
    // and what must still be kept.
    struct Row {
        int id, level, kept;
        const std::type_info* made; // null: no action
        int keptAfter;
        int madeLevel; // -1: the action has no level
    };
    constexpr int none = PlayerCharacter::noKeptSpell;
    // A kind that belongs to the art gives the cast and is used up. Any other kind, or none, gives
    // the chant and stays: 1460 with kind 2 chants and still keeps 2, while 1470 with kind 2
    // casts. 1430 casts from kind 5 without using it up, and the last three arts give no action. A
    // cast's level is not always the art's: 1420 and 1430 at level 3 both make an orb of level 1.
    const Row rows[] = {
        {1460, 2, 1, &typeid(ActFire), none, 2},
        {1460, 2, 2, &typeid(SpellFire), 2, -1},
        {1460, 2, none, &typeid(SpellFire), none, -1},
        {1470, 1, 2, &typeid(ActFire2), none, -1},
        {1480, 3, 0, &typeid(ActIce), none, 3},
        {1500, 1, 3, &typeid(ActThunder), none, 1},
        {1510, 1, 4, &typeid(ActThunder2), none, -1},
        {1510, 1, 3, &typeid(SpellThunder2), 3, -1},
        {1420, 3, 5, &typeid(ActDark), none, 1},
        {1420, 3, none, &typeid(SpellDark), none, -1},
        {1410, 1, 6, &typeid(ActDark2), none, -1},
        {1430, 3, 5, &typeid(ActDark), 5, 1},
        {1440, 1, none, nullptr, none, -1},
        {1450, 1, 5, nullptr, 5, -1},
        {1490, 1, 0, nullptr, 0, -1},
    };
    SceneHarness harness;
    // The same Saki serves all rows, so each row has to set the kept spell and the gauge itself
    // before it calls create.
    PlayerCharacter& saki = *harness.scene().getSaki();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.id) + " with kind " + std::to_string(row.kept));
        saki.setKeptSpell(row.kept);
        // Starting from 0 also shows that neither a chant nor a cast touches the gauge when it is
        // made; the check after create expects 0 again.
        saki.gauge = 0;
        const auto made = makeArtsInfo(row.id)->create(saki, row.level, 0, row.kept);
        if (row.made == nullptr) {
            EXPECT_EQ(made, nullptr);
        } else {
            // Has to stop the test here, since the next line dereferences the action to read its
            // type.
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(typeid(*made), *row.made);
        }
        EXPECT_EQ(saki.keptSpellKind, row.keptAfter);
        // The kind and its effect must go together: an effect exists exactly as long as a kind is
        // kept, so using up the spell has to drop both.
        EXPECT_EQ(saki.keptSpellEffect == nullptr, row.keptAfter == none);
        EXPECT_EQ(saki.gauge, 0);
        // Only these four casts carry a level. The chants, the other casts and a null action fail
        // all four casts and skip the check, so the -1 in their rows is never compared.
        if (const auto* fire = dynamic_cast<const ActFire*>(made.get())) {
            EXPECT_EQ(fire->level, row.madeLevel);
        } else if (const auto* ice = dynamic_cast<const ActIce*>(made.get())) {
            EXPECT_EQ(ice->level, row.madeLevel);
        } else if (const auto* bolt = dynamic_cast<const ActThunder*>(made.get())) {
            EXPECT_EQ(bolt->level, row.madeLevel);
        } else if (const auto* orb = dynamic_cast<const ActDark*>(made.get())) {
            EXPECT_EQ(orb->level, row.madeLevel);
        }
    }
    // The soul chant prepares the orb of level 1 whatever the art's level.
    const auto chant = vx::dynamicPointerCast<PlayerSpell>(makeArtsInfo(1420)->create(saki, 3, 0, none));
    // A chant owns its cast from the moment it is made, so the level can be read here without
    // running a frame.
    ASSERT_NE(chant, nullptr);
    const auto* orb = dynamic_cast<const ActDark*>(chant->preparedAction.get());
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->level, 1);
}

TEST(SakiSpellArts, ChantsPayTheirSpCastOnCompletionAndKeep) {
    struct Row {
        int id, chantFrames, cost;
        const std::type_info* cast;
        const char* keepSound;
    };
    const Row rows[] = {
        {1460, 60, 36, &typeid(ActFire), "fire01"},      {1470, 60, 30, &typeid(ActFire2), "fire01"},
        {1480, 45, 16, &typeid(ActIce), "freeze00"},     {1500, 75, 32, &typeid(ActThunder), "mecha07"},
        {1510, 60, 30, &typeid(ActThunder2), "mecha07"}, {1420, 60, 30, &typeid(ActDark), "cursor02"},
        {1410, 60, 30, &typeid(ActDark2), "cursor02"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The timeline frame on which the cast first runs, 8 after the length of the chant: 68 for
        // art 1460, 53 for 1480, 83 for 1500. The run is one frame longer than that so that this
        // index exists.
        const auto done = static_cast<std::size_t>(8 + row.chantFrames);
        ArtRun run = soloRun(art(row.id, 1), false, static_cast<int>(done) + 1);
        // Arts is let go long before even the shortest chant is done, so the cast follows without
        // the key being held.
        run.keys = {{GameKey::Arts, {1, 10}}};
        const ArtTimeline t = runArt(run);
        // One frame earlier the full price must not have been paid yet. For art 1480 less than 16
        // SP is gone on frame 52, and exactly 16 on frame 53, the frame that starts the cast.
        EXPECT_GT(t.frames[done - 1].sp, t.startSp - row.cost);
        EXPECT_FALSE(runs(t.frames[done - 1], *row.cast));
        EXPECT_TRUE(runs(t.frames[done], *row.cast));
        EXPECT_EQ(t.frames[done].sp, t.startSp - row.cost);

        // The second run needs one more frame, because the keeping is looked for on frame done +
        // 1.
        ArtRun keep = soloRun(art(row.id, 1), false, static_cast<int>(done) + 2);
        // Arts stays down throughout, and Jump and Down join it on the frame after the one where
        // the first run began its cast. On that very frame the keep sound must play and no action
        // may be left.
        keep.keys = {{GameKey::Arts, {1, 400}},
                     {GameKey::Jump, {static_cast<int>(done) + 1, 400}},
                     {GameKey::Down, {static_cast<int>(done) + 1, 400}}};
        const ArtTimeline kept = runArt(keep);
        const auto& sounds = kept.frames[done + 1].sounds;
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), row.keepSound), sounds.end());
        EXPECT_EQ(kept.frames[done + 1].action, nullptr);
    }
}

// The casts from a kept spell: the start sound and voice, the end at 60 and how they end in the air.
TEST(SakiSpellCasts, StartAndEnd) {
    // The casts are built directly, not through the catalogue, so neither a chant nor a kept spell
    // has to be set up first.
    struct Row {
        const char* name;
        ArtFactory start;
        int voice; // -1: none
        bool fallsAtEnd;
    };
    const Row rows[] = {
        {"ActFire", makeArt<ActFire>(1), 62, true},         {"ActFire2", makeArt<ActFire2>(), 61, false},
        {"ActIce", makeArt<ActIce>(1), 63, false},          {"ActThunder", makeArt<ActThunder>(1), 66, false},
        {"ActThunder2", makeArt<ActThunder2>(), -1, false}, {"ActDark", makeArt<ActDark>(1), -1, false},
        {"ActDark2", makeArt<ActDark2>(), -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArtRun run = soloRun(row.start, false, 62);
        // Height alone does not put her in the air for the rules that read the floor's normal, so
        // prepare clears that as well.
        run.startHeight = 300.0f;
        run.prepare = [](GameScene&, PlayerCharacter& h, PinnedEnemy*) {
            h.floorNormalY = 0.0f;
        }; // lifted, not standing
        const ArtTimeline t = runArt(run);
        const auto& first = t.frames[1].sounds;
        EXPECT_NE(std::find(first.begin(), first.end(), "cursor02"), first.end());
        // The whole list is compared, so a second voice would fail a row as much as a missing one,
        // and a row with -1 demands silence.
        EXPECT_EQ(t.voices, row.voice < 0 ? std::vector<std::string>{} : voiceStems(false, {row.voice}));
        EXPECT_EQ(t.endFrame(), 60);
        EXPECT_EQ(t.endedIn(typeid(PlayerFreeFall)), row.fallsAtEnd);
        // The two checks complement each other: a cast that falls at its end has already handed
        // over to PlayerFreeFall on frame 60, so an action is still there, while the others leave
        // none. ActFire alone falls.
        EXPECT_EQ(t.frames[60].action == nullptr, !row.fallsAtEnd);
        EXPECT_EQ(t.frames.back().sp, t.startSp); // a kept cast costs nothing
    }
}

// The same fan in either facing, mirrored: level 1 facing right flies (0, 32.785), (0, -8.785)
// and (36, 12).
TEST(SakiFireSpells, FanByLevelLeansForwardInEitherFacing) {
    // Levels 0 and 4 lie outside the usual 1 to 3 and must still give a fan, the same 8 balls as
    // level 3.
    for (const auto& [level, count] : {std::pair{1, 3}, {2, 5}, {3, 8}, {0, 8}, {4, 8}}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (left ? " left" : " right"));
            // Nine frames are indices 0 to 8, so the run ends on the first frame that has balls.
            const ArtTimeline t = runArt(soloRun(makeArt<ActFire>(level), left, 9));
            EXPECT_TRUE(t.frames[7].attacks.empty());
            ASSERT_EQ(t.frames[8].attacks.size(), static_cast<std::size_t>(count));
            // Each ball after its first move, from (80 ahead, 40 up).
            for (int i = 0; i < count; ++i) {
                // The balls are spread evenly over a full circle, the last one straight ahead.
                // With 3 balls, i = 0 is at 120 degrees and lands at x = 80 - 12 + 12 = 80, y = 40
                // + 20.785 + 12 = 72.785; i = 2 is at 360 degrees and lands at 116, 52.
                const float a =
                    2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(count);
                const WorldRect r = t.attackAt(8, static_cast<std::size_t>(i));
                // Adding 20, half the box, turns the left edge into the centre. The lean of 12 is
                // inside side() here, so it points ahead in both facings, while the 12 added to y
                // below is upward in both.
                EXPECT_NEAR(r.x + 20.0f, side(left, 80.0f + 24.0f * std::cos(a) + 12.0f), 1e-3) << i;
                EXPECT_NEAR(r.y + 20.0f, 40.0f + 24.0f * std::sin(a) + 12.0f, 1e-3) << i;
                EXPECT_NEAR(r.w, 40.0f, 1e-3);
            }
        }
    }
}

// Stands on the first player shot, dx along x from its centre, moving before the shots do: a
// homing target right on a ball or just ahead of it.
class BallShadow final : public FightingCharacter {
public:
    BallShadow(GameScene& scene, std::int32_t layer, float dx)
        : FightingCharacter(scene, layer, 1000), dx(dx) {
        collides = false;
    }
    // Does not call the base step, so no reaction script moves it. Until the first shot exists it
    // stays where it is, since front() needs a list that is not empty.
    void step() override {
        if (!scene->playerShots().empty()) {
            x = scene->playerShots().front()->x + dx;
            y = scene->playerShots().front()->y;
        }
    }
    void update() override {}
    // With no rects registered the balls have nothing of it to hit, so a flight is shaped by the
    // homing and not cut short by a strike.
    void registerRects() override {}
    void draw(vx::game::Graphics3D&) override {}

    // Offset in world x, already mirrored by the caller; the shadow knows nothing of facings.
    float dx;
};

// Homing on a target exactly on the ball's centre pulls the ball along its facing, as a target
// just ahead of it does: both flights are the same.
TEST(SakiFireSpells, ABallOnItsTargetsCentreIsPulledAlongItsFacing) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        // Flies one fan with the shadow the given distance ahead and returns the first attack rect
        // of each frame that has one. Both distances go through this same code, so the flights can
        // differ only by the homing.
        const auto flight = [left](float ahead) {
            ArtRun run = soloRun(makeArt<ActFire>(1), left, 40);
            run.prepare = [=](GameScene& scene, PlayerCharacter& h, PinnedEnemy*) {
                auto shadow = vx::makeShared<BallShadow>(scene, h.layer, side(left, ahead));
                // The shadow must be in the scene as well as being the target, because it is the
                // scene's step that keeps it on the ball.
                scene.addEnemy(shadow);
                h.setTarget(shadow);
            };
            const ArtTimeline t = runArt(run);
            std::vector<WorldRect> path;
            for (const TimelineFrame& f : t.frames) {
                if (!f.attacks.empty()) {
                    path.push_back(f.attacks.front());
                }
            }
            return path;
        };
        // With no distance to the target there is no direction to take from it. The flight towards
        // a point 5 ahead serves as the expected path, so the homing formula need not be repeated
        // here.
        const std::vector<WorldRect> onCentre = flight(0.0f);
        const std::vector<WorldRect> ahead = flight(5.0f);
        // Both paths are read with the same index below, so the lengths must agree before the loop
        // starts.
        ASSERT_EQ(onCentre.size(), ahead.size());
        ASSERT_GT(onCentre.size(), 8u); // past its first homing steps
        for (std::size_t k = 0; k < onCentre.size(); ++k) {
            EXPECT_NEAR(onCentre[k].x, ahead[k].x, 1e-3) << k;
            EXPECT_NEAR(onCentre[k].y, ahead[k].y, 1e-3) << k;
        }
    }
}

TEST(SakiFireSpells, FanBallsHomeOnTheTargetAndHitOnceEach) {
    for (const bool left : {false, true}) {
        ArtRun run = soloRun(makeArt<ActFire>(3), left, 100);
        // The distance is ahead of Saki, not a world x, so the same 250 serves both facings.
        run.enemyAt = std::pair{250.0f, 0.0f};
        run.prepare = [](GameScene& scene, PlayerCharacter& h, PinnedEnemy*) {
            // The pinned enemy is already in the scene when prepare runs and is the first in its
            // list. Taking it from an empty list would be undefined, so prepare relies on enemyAt
            // being set.
            h.setTarget(vx::SharedPtr<Character>(scene.enemies().front()));
        };
        const auto hits = hitsOf(run);
        // How many of the balls reach the enemy is left open. The upper bound is the number of
        // balls at level 3, one hit for each.
        EXPECT_GE(hits.size(), 1u);
        EXPECT_LE(hits.size(), 8u);
        for (const ReceivedHit& hit : hits) {
            EXPECT_EQ(hit.power, 24);
            EXPECT_EQ(hit.reaction, 2);
            EXPECT_FLOAT_EQ(hit.knockX, side(left, 4.0f));
            EXPECT_FLOAT_EQ(hit.knockY, 8.0f);
        }
    }
}

TEST(SakiFireSpells, FlareFlyStraightAheadWithoutTargetAndHitsHard) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        ArtRun run = soloRun(makeArt<ActFire2>(), left, 30);
        const ArtTimeline open = runArt(run);
        EXPECT_EQ(open.firstActiveFrame(), 4);
        // The first frame already includes one move: the centre is 32 ahead of her, and a frame
        // later at 64. Half of the 60 wide box is added to get the centre.
        const WorldRect r = open.attackAt(4);
        EXPECT_NEAR(r.x + 30.0f, side(left, 32.0f), 1e-3);
        EXPECT_NEAR(r.y + 30.0f, 0.0f, 1e-3);
        EXPECT_NEAR(open.attackAt(5).x - r.x, side(left, 32.0f), 1e-3);

        // The same run is used again, now with an enemy and an item; the flight above had to be
        // free of an enemy so that nothing could end it.
        run.enemyAt = std::pair{200.0f, 0.0f};
        run.equipment = {12};
        const ArtTimeline t = runArt(run);
        const auto hits = t.allHits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].power, 288); // 360 at the rate of item 12
        EXPECT_EQ(hits[0].reaction, 3);
        EXPECT_NEAR(hits[0].knockX, side(left, 38.4f), 1e-3);
        EXPECT_FLOAT_EQ(hits[0].knockY, 15.0f);
        // At 32 a frame the centre is 160 ahead on frame 8, with the front edge at 190, close to
        // the enemy's centre at 200. One hit ends the shot, so no later frame may be active.
        EXPECT_EQ(t.lastActiveFrame(), 8); // gone after its hit
    }
}

TEST(SakiThunderSpells, BoltColumnSweepsDownAheadAndHitsOnce) {
    for (const int level : {1, 2, 3}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (left ? " left" : " right"));
            // The 64 frames run well past the last active frame, so a second hit would show up in
            // the list.
            ArtRun run = soloRun(makeArt<ActThunder>(level), left, 64);
            run.enemyAt = std::pair{200.0f, 0.0f};
            const ArtTimeline t = runArt(run);
            // Made on the cast's frame 4 as its frame 1: active on its frames 10 to 14.
            EXPECT_EQ(t.firstActiveFrame(), 13);
            EXPECT_EQ(t.lastActiveFrame(), 17);
            const WorldRect first = t.attackAt(13);
            EXPECT_NEAR(first.x + 30.0f, side(left, 200.0f), 1e-3);
            EXPECT_NEAR(first.w, 60.0f, 1e-3);
            EXPECT_NEAR(first.h, 800.0f, 1e-3);
            // The column keeps its height and drops 400 in the 4 frames from 13 to 17. Its lower
            // edge goes from about 325 down to -75.
            EXPECT_NEAR(first.y - t.attackAt(17).y, 400.0f, 1e-3);
            // The lower edge ends on the floor under the strike point (the bolt's 10 px box on it).
            EXPECT_NEAR(t.attackAt(17).y, -80.0f + 5.0f, 1.0f);
            const auto hits = t.allHits();
            ASSERT_EQ(hits.size(), 1u);
            // Gives 210, 240 and 270 for levels 1 to 3.
            EXPECT_EQ(hits[0].power, 30 * (level + 6));
            EXPECT_EQ(hits[0].reaction, 3);
            EXPECT_FLOAT_EQ(hits[0].knockY, -80.0f);
        }
    }
}

TEST(SakiThunderSpells, StunColumnNarrowsRehitsAndPullsToItsCentre) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        ArtRun run = soloRun(makeArt<ActThunder2>(), left, 100);
        // The enemy stands 10 past the column's centre at 200, so that the pull has a size and a
        // direction to check; at 200 the sideways knock would be 0.
        run.enemyAt = std::pair{210.0f, 0.0f};
        const ArtTimeline t = runArt(run);
        EXPECT_EQ(t.firstActiveFrame(), 19); // its frames 16 to 84
        EXPECT_EQ(t.lastActiveFrame(), 87);
        // The width shrinks from 408 to 120 over the 24 frames from 19 to 43, 12 a frame on
        // average, and then stays at 120 to the end.
        EXPECT_NEAR(t.attackAt(19).w, 408.0f, 1e-3);
        EXPECT_NEAR(t.attackAt(43).w, 120.0f, 1e-3);
        EXPECT_NEAR(t.attackAt(87).w, 120.0f, 1e-3);
        std::vector<int> frames;
        for (std::size_t k = 0; k < t.frames.size(); ++k) {
            for (const ReceivedHit& hit : t.frames[k].hits) {
                // Turned into the column's own frame count, which runs 3 behind the timeline: a
                // hit on timeline frame 19 is noted as 16.
                frames.push_back(static_cast<int>(k) - 3);
                EXPECT_EQ(hit.power, 42);
                // The knock equals the distance back to the centre line, so it points towards
                // Saki: -10 facing right, 10 facing left.
                EXPECT_NEAR(hit.knockX, side(left, -10.0f), 1e-3); // 10 past the centre line
                EXPECT_FLOAT_EQ(hit.knockY, -80.0f);
            }
        }
        // Again 8 frames later up to its frame 56, then 4 frames later up to 84.
        EXPECT_EQ(frames, (std::vector<int>{16, 24, 32, 40, 48, 56, 60, 64, 68, 72, 76, 80, 84}));
    }
}

TEST(SakiDarkSpells, OrbAheadHitsEverySixFramesAndLifts) {
    // Each level adds 12 to the power and changes nothing else that is checked here.
    for (const auto& [level, power] : {std::pair{1, 36}, {2, 48}, {3, 60}}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (left ? " left" : " right"));
            ArtRun run = soloRun(makeArt<ActDark>(level), left, 64);
            run.enemyAt = std::pair{200.0f, 0.0f};
            const ArtTimeline t = runArt(run);
            EXPECT_EQ(t.firstActiveFrame(), 7); // its frames 4 to 36
            EXPECT_EQ(t.lastActiveFrame(), 39);
            const WorldRect r = t.attackAt(7);
            // Without a target the orb goes 200 ahead. The 30 is taken off outside side() because
            // the left edge is left of the centre in both facings.
            EXPECT_NEAR(r.x, side(left, 200.0f) - 30.0f, 1e-3);
            EXPECT_NEAR(r.y, -30.0f, 1e-3); // at her height, no drop
            std::vector<int> frames;
            for (std::size_t k = 0; k < t.frames.size(); ++k) {
                for (const ReceivedHit& hit : t.frames[k].hits) {
                    frames.push_back(static_cast<int>(k) - 3);
                    EXPECT_EQ(hit.power, power);
                    EXPECT_FLOAT_EQ(hit.knockX, 0.0f);
                    EXPECT_NEAR(hit.knockY, 10.0f, 1e-3); // 0.05 x 200 up to the lift point
                }
            }
            // The next hit would fall on frame 40, after the orb's last active frame 36, so six is
            // the most it can deal.
            EXPECT_EQ(frames, (std::vector<int>{4, 10, 16, 22, 28, 34}));
        }
    }
}

TEST(SakiDarkSpells, OrbSitsOnATargetInTheAir) {
    // Twelve frames end at index 11, after the first strike on 7 and before the second on 13, so
    // exactly one hit is expected.
    ArtRun run = soloRun(makeArt<ActDark>(1), false, 12);
    // The enemy is neither 200 ahead nor at her height, so an orb that ignored the target would
    // miss both position checks.
    run.enemyAt = std::pair{150.0f, 400.0f};
    run.prepare = [](GameScene& scene, PlayerCharacter& h, PinnedEnemy*) {
        h.setTarget(vx::SharedPtr<Character>(scene.enemies().front()));
    };
    const ArtTimeline t = runArt(run);
    EXPECT_NEAR(t.attackAt(7).x, 150.0f - 30.0f, 1e-3);
    EXPECT_NEAR(t.attackAt(7).y, 400.0f - 30.0f, 1e-3);
    const auto hits = t.allHits();
    ASSERT_EQ(hits.size(), 1u);
    // The same lift as on the ground: the enemy is again at the orb's centre, 200 below the lift
    // point, and 0.05 x 200 is 10.
    EXPECT_NEAR(hits[0].knockY, 10.0f, 1e-3);
}

TEST(SakiDarkSpells, CrossStandsOnTheGroundWithADoubledWideBlade) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        ArtRun run = soloRun(makeArt<ActDark2>(), left, 130);
        // At 150 above her the enemy is within reach of both blades: the upright one spans about
        // -75 to 325, and the wide one starts at about 125.
        run.enemyAt = std::pair{200.0f, 150.0f};
        const ArtTimeline t = runArt(run);
        const float ground = -80.0f + 5.0f; // the shot's 10 px box on the floor
        EXPECT_EQ(t.firstActiveFrame(), 9); // its frames 6 to 18, then 40 to 46
        EXPECT_EQ(t.lastActiveFrame(), 49);
        // Timeline frame 22 is the cross's own frame 19, the first one after the upright blade has
        // ended.
        EXPECT_TRUE(t.frames[22].attacks.empty());
        const WorldRect up = t.attackAt(9);
        EXPECT_NEAR(up.x, side(left, 200.0f) - 30.0f, 1e-3);
        EXPECT_NEAR(up.y, ground, 1.0f);
        EXPECT_NEAR(up.h, 400.0f, 1e-3);
        const WorldRect wide = t.attackAt(43);
        // The wide blade is centred on the same point 200 ahead, 300 to either side, so it also
        // reaches back past Saki.
        EXPECT_NEAR(wide.x, side(left, 200.0f) - 300.0f, 1e-3);
        EXPECT_NEAR(wide.y, ground + 200.0f, 1.0f);
        EXPECT_NEAR(wide.w, 600.0f, 1e-3);
        std::vector<std::pair<int, int>> hits; // its frame, power
        for (std::size_t k = 0; k < t.frames.size(); ++k) {
            for (const ReceivedHit& hit : t.frames[k].hits) {
                hits.push_back({static_cast<int>(k) - 3, hit.power});
                // The lift pulls towards a point 200 above the blade's centre and weakens as the
                // enemy nears it. For the upright blade the centre is about -75 + 200 = 125, the
                // point 325, the enemy at 150, which gives 0.05 x 175 = 8.75. The clamp keeps a
                // far or passed point within 2 to 16.
                const float lift =
                    0.05f * (hit.attack.y + hit.attack.h * 0.5f + 200.0f - (t.frames[k].y + 150.0f));
                EXPECT_NEAR(hit.knockY, std::clamp(lift, 2.0f, 16.0f), 1e-3);
                EXPECT_FLOAT_EQ(hit.knockX, 0.0f);
            }
        }
        // The upright blade strikes every 6 frames and the wide one every 4 at twice the power.
        // Frame 48 would be next but lies after the last active frame 46.
        EXPECT_EQ(hits,
                  (std::vector<std::pair<int, int>>{{6, 64}, {12, 64}, {18, 64}, {40, 128}, {44, 128}}));
    }
}

// Distinct segment rects of a run, in the order they first showed.
std::vector<WorldRect> segments(const ArtTimeline& t) {
    // A rect counts as known when its position has been seen, whatever its size, and the first
    // size is the one kept. The exact comparison works for segments that stay where they were
    // laid; a moving shot would add an entry on each frame.
    std::vector<WorldRect> seen;
    for (const TimelineFrame& f : t.frames) {
        for (const WorldRect& r : f.attacks) {
            if (std::none_of(seen.begin(), seen.end(),
                             [&](const WorldRect& s) { return s.x == r.x && s.y == r.y; })) {
                seen.push_back(r);
            }
        }
    }
    return seen;
}

TEST(SakiIceSpell, CrawlsForwardLayingSegmentsByLevel) {
    for (const auto& [level, count] : {std::pair{1, 4}, {2, 5}, {3, 6}}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (left ? " left" : " right"));
            ArtRun run = soloRun(makeArt<ActIce>(level), left, 130);
            run.enemyAt = std::pair{150.0f, 0.0f};
            const ArtTimeline t = runArt(run);
            const auto laid = segments(t);
            // Every level adds one segment to a base of 3. Stopping here on a wrong count also
            // protects the reads of laid[0] below.
            ASSERT_EQ(laid.size(), static_cast<std::size_t>(count));
            for (std::size_t i = 1; i < laid.size(); ++i) {
                // The difference is mirrored, so forward is positive in both facings.
                EXPECT_GT(side(left, laid[i].x - laid[i - 1].x), 0.0f) << i; // forward along the floor
                EXPECT_NEAR(laid[i].y, laid[0].y, 1.0f);
            }
            EXPECT_NEAR(laid[0].w, 120.0f, 1e-3);
            // Each segment strikes the enemy at most once.
            const auto hits = t.allHits();
            EXPECT_GE(hits.size(), 1u);
            std::set<float> by;
            for (const ReceivedHit& hit : hits) {
                EXPECT_EQ(hit.power, 160);
                EXPECT_FLOAT_EQ(hit.knockY, 16.0f);
                // A segment is told apart by the x of its rect, since no two lie at the same x. A
                // second hit from the same one makes the insert fail.
                EXPECT_TRUE(by.insert(hit.attack.x).second);
            }
        }
    }
}

TEST(SakiIceSpell, FindsNoGroundWithinItsDrop) {
    // Level 3 lays the most segments, and still not one may appear when she casts from 700 up.
    ArtRun run = soloRun(makeArt<ActIce>(3), false, 60);
    run.startHeight = 700.0f;
    run.prepare = [](GameScene&, PlayerCharacter& h, PinnedEnemy*) { h.floorNormalY = 0.0f; };
    EXPECT_TRUE(segments(runArt(run)).empty());
}

TEST(SakiIceSpell, StartsNearATargetFurtherThanAHundredAhead) {
    struct Row {
        float targetAt;
        bool nearTarget;
    };
    // One target just short of the hundred and one far beyond it. Both are set as her target, so
    // only the distance can make the difference.
    for (const Row row : {Row{90.0f, false}, Row{400.0f, true}}) {
        SCOPED_TRACE(row.targetAt);
        ArtRun run = soloRun(makeArt<ActIce>(1), false, 40);
        run.enemyAt = std::pair{row.targetAt, 0.0f};
        run.prepare = [](GameScene& scene, PlayerCharacter& h, PinnedEnemy*) {
            h.setTarget(vx::SharedPtr<Character>(scene.enemies().front()));
        };
        const auto laid = segments(runArt(run));
        ASSERT_FALSE(laid.empty());
        // The centre of the first segment, half of its 120 width from the left edge. A start past
        // 200 can only come from moving towards the target at 400; with the one at 90 the start
        // must stay at or below 200.
        const float start = laid[0].x + 60.0f;
        EXPECT_EQ(start > 200.0f, row.nearTarget) << start;
    }
}

} // namespace
} // namespace tesk::test
