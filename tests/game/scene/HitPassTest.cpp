// The hit pass: which lists a rectangle goes to, which defences each attack scans, strict
// overlap, levels, the memory of hits and its timing, and the order of the callbacks.
#include "engine/core/MakeShared.h"
#include "game/scene/AttackRect.h"
#include "game/scene/CollisionHistory.h"
#include "game/scene/DefenceRect.h"
#include "game/scene/HitManager.h"
#include "tests/support/game/SceneHarness.h"
#include "tests/support/game/TestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tesk::AttackRect;
using tesk::AttackSpec;
using tesk::CollisionHistory;
using tesk::DefenceRect;
using tesk::HitManager;
using tesk::WorldRect;
using tesk::test::SceneHarness;
using tesk::test::TestFighter;
using Defences = HitManager::Defences;
using Attacks = HitManager::Attacks;

// Attack and defence both default to this box, so tests that pass no rectangle overlap fully and
// their result depends on kind, entry, level or memory alone.
constexpr WorldRect unitBox{0.0f, 0.0f, 10.0f, 10.0f};

enum class Entry { normal, evading, bound };

// The side comes from the kind stored in the rectangle; the entry only chooses which of the three
// registration calls receives it.
void enter(HitManager& hits, Entry entry, const vx::SharedPtr<DefenceRect>& rect) {
    switch (entry) {
    case Entry::normal:
        hits.addDefenceRect(rect);
        break;
    case Entry::evading:
        hits.addEvadingDefenceRect(rect);
        break;
    case Entry::bound:
        hits.addBoundDefenceRect(rect);
        break;
    }
}

// A frame counter, hits against one body and a log of the callbacks.
struct HitFixture {
    SceneHarness harness;
    // Histories follow this variable itself, not a copy of its value, so a test moves time on by
    // assigning to it. It has to outlive the histories made from it.
    std::int32_t frames = 0;
    // Initialised through body(), which uses harness, so harness must stay declared above it.
    vx::SharedPtr<TestFighter> defender = body();
    HitManager hits;
    std::vector<std::string> log;

    vx::SharedPtr<TestFighter> body() { return vx::makeShared<TestFighter>(harness.scene(), 0); }
    vx::SharedPtr<AttackRect> attack(std::uint8_t kind, WorldRect rect = unitBox, AttackSpec spec = {},
                                     vx::SharedPtr<CollisionHistory> history = {}) {
        // Without a history passed in, the attack gets a memory of its own and knows nothing of
        // earlier attacks' hits. Passing the same history to two attacks makes them share their
        // hits.
        if (!history) {
            history = vx::makeShared<CollisionHistory>(frames);
        }
        return vx::makeShared<AttackRect>(kind, rect, spec, std::move(history),
                                          [this](const DefenceRect&) { log.push_back("attack"); });
    }
    vx::SharedPtr<DefenceRect> defence(std::uint8_t kind, WorldRect rect = unitBox, std::int32_t level = 0,
                                       tesk::Character* owner = nullptr) {
        // The owner goes in as a raw pointer. A test that uses a second fighter keeps its shared
        // pointer in a local until the pass is over.
        return vx::makeShared<DefenceRect>(owner ? owner : defender.get(), kind, rect, level,
                                           [this](const AttackRect&) { log.push_back("defence"); });
    }
    // Clears the lists, registers both and runs one pass; the hits it logged.
    std::size_t pass(const vx::SharedPtr<AttackRect>& a, const vx::SharedPtr<DefenceRect>& d,
                     Entry entry = Entry::normal) {
        log.clear();
        // The manager is reused between passes, so the rectangles of the previous one must go or
        // they would take part again.
        hits.clear();
        hits.addAttackRect(a);
        enter(hits, entry, d);
        hits.resolve();
        // A hit logs one "attack" and one "defence", hence the half. A defence built without the
        // logging callback leaves a single entry, and 1 / 2 gives 0, so the result means nothing
        // for such a defence.
        return log.size() / 2;
    }
};

TEST(HitLists, EachKindAndEntryGoesToTheListsOfItsSide) {
    struct Row {
        std::uint8_t kind;
        Entry entry;
        std::vector<Defences> lists;
    };
    // Kinds 0 and 1 fill all three player lists when normal, lose player2 when evading and keep
    // only player3 when bound. The other two entries take nothing of kinds 2 and 4, and kind 6
    // belongs to no list.
    const std::vector<Row> rows = {
        {0, Entry::normal, {Defences::player1, Defences::player2, Defences::player3}},
        {1, Entry::normal, {Defences::player1, Defences::player2, Defences::player3}},
        {0, Entry::evading, {Defences::player1, Defences::player3}},
        {1, Entry::bound, {Defences::player3}},
        {2, Entry::normal, {Defences::enemy}},
        {3, Entry::normal, {Defences::enemy}},
        {4, Entry::normal, {Defences::neutral}},
        {5, Entry::normal, {Defences::neutral}},
        {2, Entry::evading, {}},
        {4, Entry::bound, {}},
        {6, Entry::normal, {}},
    };
    HitFixture fixture;
    for (const Row& row : rows) {
        // A fresh manager for each row, so a list filled by an earlier row cannot show up in this
        // one.
        HitManager hits;
        enter(hits, row.entry, fixture.defence(row.kind));
        std::vector<Defences> filled;
        // The lists are visited in the order in which the rows name them, because comparing
        // vectors is sensitive to order.
        for (Defences list :
             {Defences::player1, Defences::player2, Defences::player3, Defences::enemy, Defences::neutral}) {
            if (!hits.defences(list).empty()) {
                filled.push_back(list);
            }
        }
        EXPECT_EQ(filled, row.lists) << "kind " << int(row.kind) << " entry " << int(row.entry);
    }
    const std::vector<std::pair<std::uint8_t, Attacks>> attackRows = {
        {0, Attacks::player}, {1, Attacks::player},  {2, Attacks::enemy},
        {3, Attacks::enemy},  {4, Attacks::neutral}, {5, Attacks::neutral},
    };
    for (const auto& [kind, list] : attackRows) {
        HitManager hits;
        hits.addAttackRect(fixture.attack(kind));
        EXPECT_EQ(hits.attacks(list).size(), 1u) << "kind " << int(kind);
    }
    // A kind outside the three sides, here 9, is dropped on registration instead of landing in
    // some list.
    HitManager hits;
    hits.addAttackRect(fixture.attack(9));
    for (Attacks list : {Attacks::player, Attacks::enemy, Attacks::neutral}) {
        EXPECT_TRUE(hits.attacks(list).empty());
    }
}

TEST(HitPass, AttacksReachOnlyTheDefencesTheirKindScans) {
    struct Row {
        std::uint8_t attackKind;
        std::uint8_t reaction;
        std::uint8_t defenceKind;
        Entry entry;
        bool hits;
    };
    // Read these with the list test: evading defences are missing from player2 and bound ones sit
    // in player3 alone. Kinds 3 and 5 hit a normal player defence but not an evading one, as a
    // scan of player2 would. Kind 2 reaches a bound defence only with reaction 4, and that
    // reaction does not help kinds 3 and 4.
    const Row rows[] = {
        {0, 1, 2, Entry::normal, true},   {1, 1, 4, Entry::normal, true},   {0, 1, 1, Entry::normal, false},
        {2, 1, 0, Entry::normal, true},   {2, 1, 0, Entry::evading, true},  {3, 1, 0, Entry::normal, true},
        {3, 1, 0, Entry::evading, false}, {2, 1, 0, Entry::bound, false},   {2, 4, 0, Entry::bound, true},
        {3, 4, 0, Entry::bound, false},   {2, 1, 3, Entry::normal, false},  {2, 1, 5, Entry::normal, true},
        {4, 1, 0, Entry::evading, true},  {5, 1, 0, Entry::evading, false}, {5, 1, 0, Entry::normal, true},
        {4, 1, 2, Entry::normal, true},   {5, 1, 4, Entry::normal, true},   {4, 4, 0, Entry::bound, false},
    };
    HitFixture fixture;
    for (const Row& row : rows) {
        AttackSpec spec;
        spec.reactionType = row.reaction;
        // Every row hits the same defender, so each needs a new attack with an empty history; a
        // reused one would still remember him from the row before.
        const std::size_t hits = fixture.pass(fixture.attack(row.attackKind, unitBox, spec),
                                              fixture.defence(row.defenceKind), row.entry);
        // A normal defence of kind 0 sits in three lists and must still count as one hit, not
        // three.
        EXPECT_EQ(hits, row.hits ? 1u : 0u)
            << "attack " << int(row.attackKind) << " reaction " << int(row.reaction) << " on defence "
            << int(row.defenceKind) << " entry " << int(row.entry);
    }
}

TEST(HitPass, OnlyStrictOverlapAtAHighEnoughLevelHitsAndTheAttackIsCalledFirst) {
    struct Row {
        WorldRect defence;
        std::int32_t defenceLevel;
        bool hits;
    };
    // Boxes are x, y, width and height. The second spans y from -5 to 0 and only meets the
    // attack's edge at 0, while the one at 9.9 overlaps by 0.1 on both axes. The last two share a
    // box: with an attack of level 2, defence level 2 is hit and level 3 is not.
    const Row rows[] = {
        {{10.0f, 0.0f, 5.0f, 5.0f}, 0, false}, // touching the right edge
        {{0.0f, -5.0f, 5.0f, 5.0f}, 0, false}, // touching the bottom edge
        {{9.9f, 9.9f, 5.0f, 5.0f}, 0, true},   {{2.0f, 2.0f, 1.0f, 1.0f}, 2, true},
        {{2.0f, 2.0f, 1.0f, 1.0f}, 3, false},
    };
    HitFixture fixture;
    for (const Row& row : rows) {
        AttackSpec spec;
        spec.level = 2;
        fixture.pass(fixture.attack(0, unitBox, spec), fixture.defence(2, row.defence, row.defenceLevel));
        const std::vector<std::string> expected =
            row.hits ? std::vector<std::string>{"attack", "defence"} : std::vector<std::string>{};
        EXPECT_EQ(fixture.log, expected)
            << row.defence.x << ", " << row.defence.y << " level " << row.defenceLevel;
    }
}

TEST(HitPass, AnAttackHitsACharacterAgainOnlyAfterItsHistoryForgetsHim) {
    struct Row {
        std::int32_t interval;
        std::vector<int> hitFrames;
    };
    // With interval 2 the hit of frame 0 has age 2 in frame 2 and is kept; in frame 3 its age is
    // 3, it is forgotten and the attack hits again, then once more in frame 6. The -1 is this
    // test's mark for never forgetting, which leaves the single hit of frame 0.
    const Row rows[] = {{0, {0, 1, 2, 3, 4, 5, 6}}, {2, {0, 3, 6}}, {-1, {0}}};
    HitFixture fixture;
    for (const Row& row : rows) {
        fixture.frames = 0;
        // One attack serves all seven frames of a row, since the memory it carries between passes
        // is what is being measured.
        const auto attack = fixture.attack(0);
        const auto defence = fixture.defence(2);
        std::vector<int> hitFrames;
        for (int frame = 0; frame <= 6; ++frame) {
            // The counter moves before the forgetting, so ages are taken against the frame about
            // to be resolved.
            fixture.frames = frame;
            if (row.interval >= 0) {
                attack->getCollisionHistory()->forgetOlderThan(row.interval);
            }
            if (fixture.pass(attack, defence) == 1) {
                hitFrames.push_back(frame);
            }
        }
        EXPECT_EQ(hitFrames, row.hitFrames) << "interval " << row.interval;
    }
}

TEST(HitPass, AnAttackThatSwitchesItselfOffHitsOneDefenderOfAllItsLists) {
    HitFixture fixture;
    const auto second = fixture.body();
    const auto attack = fixture.attack(4);
    // This replaces the fixture's callback, so it has to write the log entry itself. Switching off
    // inside the attack's callback does not cancel the defence's callback for the same hit.
    attack->onHit = [&](const DefenceRect&) {
        fixture.log.push_back("attack");
        attack->active = false;
    };
    fixture.hits.addAttackRect(attack);
    fixture.hits.addDefenceRect(fixture.defence(0));
    // A second owner is needed here: with one owner the history alone would hold the attack to one
    // hit, and the test would pass even if the active flag were ignored.
    fixture.hits.addDefenceRect(fixture.defence(2, unitBox, 0, second.get()));
    fixture.hits.addDefenceRect(fixture.defence(4, unitBox, 0, second.get()));
    fixture.hits.resolve();
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"attack", "defence"}));
}

TEST(HitPass, ANeutralAttackHitsItsOwnersNeutralDefenceOncePerMemory) {
    HitFixture fixture;
    const auto history = vx::makeShared<CollisionHistory>(fixture.frames);
    const auto first = fixture.attack(4, unitBox, {}, history);
    // Both attacks overlap the same defence, but the first one's hit enters the shared history and
    // bars the second, leaving one entry.
    const auto second = fixture.attack(4, unitBox, {}, history);
    fixture.hits.addAttackRect(first);
    fixture.hits.addAttackRect(second);
    fixture.hits.addDefenceRect(fixture.defence(4));
    fixture.hits.resolve();
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"attack", "defence"}));
    EXPECT_EQ(history->size(), 1u);
}

TEST(HitPass, AShotsDefenceSwitchesItsAttackOffAndClearsItsIntactFlag) {
    HitFixture fixture;
    vx::SharedPtr<AttackRect> shotAttack = fixture.attack(0);
    bool intact = true;
    // This form takes the addresses of the shot's attack pointer and of its flag in place of a
    // callback, so both locals must outlive the pass.
    const auto shotDefence =
        vx::makeShared<DefenceRect>(fixture.defender.get(), 0, unitBox, 0, &shotAttack, &intact);
    // Only the incoming attack of kind 2 is registered. The shot's own attack takes no part in the
    // pass and is changed solely through its defence.
    fixture.pass(fixture.attack(2), shotDefence);
    EXPECT_FALSE(intact);
    EXPECT_FALSE(shotAttack->active);
}

TEST(CollisionHistory, EmptiesAndDelaysItsEntries) {
    SceneHarness harness;
    std::int32_t frames = 10;
    const auto fighter = vx::makeShared<TestFighter>(harness.scene(), 0);
    CollisionHistory history(frames);
    EXPECT_TRUE(history.empty());
    history.add(fighter);
    frames = 12;
    history.delayOneFrame(); // dated 11 now: age 1
    // Only ages above the limit are dropped, so age 1 survives a limit of 1 and goes with a limit
    // of 0. Without the delay the age would be 2 and the entry would already go here.
    history.forgetOlderThan(1);
    EXPECT_TRUE(history.contains(fighter.get()));
    history.forgetOlderThan(0);
    EXPECT_FALSE(history.contains(fighter.get()));
    history.add(fighter);
    history.clear();
    EXPECT_TRUE(history.empty());
}

} // namespace
