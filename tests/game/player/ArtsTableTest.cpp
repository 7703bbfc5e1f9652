// The arts table's walk order, starting levels and raise rule, and the catalogue rows behind it.
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"

#include "engine/core/MakeShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <set>
#include <vector>

namespace {

using tesk::ArtsPrerequisite;
using tesk::ArtsTable;

// The list order of the original table's hash map (FNV-1a buckets, 8 at first, x8 growth) after
// inserting ids in the given order; the fixed walk order must be exactly this.
std::vector<int> hashMapOrder(const std::vector<int>& insertions) {
    using List = std::list<int>;
    // A bucket is a run of neighbouring entries in the one shared list. Its iterators mean nothing
    // until used is set.
    struct Bucket {
        List::iterator first, last;
        bool used = false;
    };
    // The 32-bit hash takes the id's four bytes from the lowest up. The shift binds tighter than
    // the mask, so one byte is picked per round.
    auto hash = [](int id) {
        std::uint32_t h = 2166136261u;
        for (int i = 0; i < 4; ++i) {
            h = (h ^ (static_cast<std::uint32_t>(id) >> (8 * i) & 0xFF)) * 16777619u;
        }
        return h;
    };
    List list;
    std::vector<Bucket> buckets(8);
    // Moves an entry to its bucket's place in the list: in front of the bucket's first entry, or
    // to the list's end if the bucket is empty. Splicing relinks the node without invalidating
    // iterators, so those held by the buckets stay good.
    auto place = [&](List::iterator entry) {
        // The mask picks a bucket from the hash's low bits, which works because the bucket count
        // is a power of two at every size.
        Bucket& bucket = buckets[hash(*entry) & (buckets.size() - 1)];
        if (bucket.used) {
            list.splice(bucket.first, list, entry);
            bucket.first = entry;
        } else {
            list.splice(list.end(), list, entry);
            bucket = {entry, entry, true};
        }
    };
    for (int id : insertions) {
        list.push_front(id);
        place(list.begin());
        // The ninth entry takes the buckets from 8 to 64. The 54 arts never exceed 64, so their
        // order comes from a single regrowth.
        if (list.size() > buckets.size()) {
            const int lastBefore = list.back();
            buckets.assign(buckets.size() * (buckets.size() >= 512 ? 2 : 8), Bucket{});
            // Entries are taken from the front and placed again behind those not yet handled,
            // until the one that was last before has had its turn. Comparing by value needs the
            // ids to be unique, or the loop could stop early.
            for (bool done = false; !done;) {
                const auto entry = list.begin();
                done = *entry == lastBefore;
                place(entry);
            }
        }
    }
    return {list.begin(), list.end()};
}

std::vector<int> constructionOrder() {
    std::vector<int> ids;
    for (const tesk::ArtsRow& row : tesk::artsRows()) {
        ids.push_back(row.id);
    }
    return ids;
}

// Goes in three steps: the catalogue's row order is pinned, the model turns it into a walk order,
// and the fixed order and a real table's iteration are held against that.
TEST(ArtsTable, WalkOrderIsTheHashMapOrderOfTheConstruction) {
    const std::vector<int> construction = constructionOrder();
    const std::vector<int> expected = {10,   20,   30,     40,   50,   60,   70,   80,   90,   210,   220,
                                       230,  240,  250,    260,  270,  410,  420,  430,  440,  450,   460,
                                       470,  480,  100010, 1010, 1020, 1030, 1040, 1050, 1070, 1080,  1090,
                                       1210, 1220, 1230,   1240, 1250, 1260, 1270, 1280, 1290, 1410,  1420,
                                       1430, 1440, 1450,   1460, 1470, 1480, 1490, 1500, 1510, 101010};
    // Fatal on a mismatch, because the walk order follows from the insertion order and the later
    // comparisons would then say little.
    ASSERT_EQ(construction, expected);

    const std::vector<int> walk(tesk::artsOrder.begin(), tesk::artsOrder.end());
    EXPECT_EQ(hashMapOrder(construction), walk);

    ArtsTable table;
    std::vector<int> visited;
    for (const ArtsTable::Entry& entry : table) {
        visited.push_back(entry.definition->getId());
    }
    EXPECT_EQ(visited, walk);
    EXPECT_EQ(visited.front(), 1270);
    EXPECT_EQ(visited.back(), 1510);
}

TEST(ArtsTable, StartingLevelsAreTheHeroinesStartingSlots) {
    const std::set<int> startArts = {10, 60, 210, 470, 1010, 1030, 1210, 1460};
    ArtsTable table;
    std::vector<int> levelOnePositions;
    // Positions count from 1, so the art visited first has position 1 and not 0.
    int position = 1;
    for (const ArtsTable::Entry& entry : table) {
        const int id = entry.definition->getId();
        EXPECT_EQ(entry.level, startArts.contains(id) ? 1 : 0) << id;
        if (entry.level == 1) {
            levelOnePositions.push_back(position);
        }
        ++position;
    }
    EXPECT_EQ(levelOnePositions, (std::vector<int>{5, 6, 17, 32, 35, 38, 41, 50}));
}

TEST(ArtsTable, UnknownIds) {
    ArtsTable table;
    // The ids include near misses such as 15, between 10 and 20, and 101011, one past the last
    // art. Zero stands for an empty slot in the catalogue's rows.
    for (int id : {0, -1, 15, 999, 2000, 100000, 101011}) {
        EXPECT_EQ(table.getLevel(id), 0) << id;
        EXPECT_FALSE(table.getInfo(id)) << id;
        EXPECT_EQ(table.find(id), nullptr) << id;
        EXPECT_FALSE(tesk::isArtsId(id)) << id;
    }
    // These two are real arts that start at level 0, the same answer an unknown id gets. The level
    // alone can't tell the two apart, but find can.
    EXPECT_EQ(table.getLevel(100010), 0);
    EXPECT_EQ(table.getLevel(101010), 0);
    ASSERT_TRUE(table.getInfo(1270));
    EXPECT_EQ(table.getInfo(1270)->getId(), 1270);
    EXPECT_EQ(table.getInfo(1270), table.getInfo(1270)); // the table's own definition
}

TEST(ArtsTable, RaiseRule) {
    // The level and otherLevels are set before the raise; manaAfter is what must be left, the full
    // amount when the raise is refused.
    struct Case {
        const char* what;
        int id;
        int level;
        int mana;
        std::vector<std::pair<int, int>> otherLevels;
        bool raised;
        int manaAfter;
    };
    // Art 30 needs 20 at level 3 and 40 at level 1. With both met its first price of 400 leaves
    // 4600 of 5000, while 40 at level 0 leaves the mana untouched. Level 3 is the top.
    const std::vector<Case> cases = {
        {"root art with the exact price", 10, 1, 400, {}, true, 0},
        {"one mana short", 10, 1, 399, {}, false, 399},
        {"top level", 10, 3, 100000, {}, false, 100000},
        {"level above the top", 10, 7, 100000, {}, false, 100000},
        {"negative level", 10, -1, 100000, {}, false, 100000},
        {"prerequisite met exactly", 20, 0, 300, {{10, 1}}, true, 0},
        {"prerequisite short", 20, 0, 300, {{10, 0}}, false, 300},
        {"one of two prerequisites short", 30, 0, 5000, {{20, 3}, {40, 0}}, false, 5000},
        {"both prerequisites met, open first price", 30, 0, 5000, {{20, 3}, {40, 1}}, true, 4600},
        {"third of three prerequisites short", 1260, 1, 5000, {{1240, 2}, {1050, 1}, {1230, 0}}, false, 5000},
        {"EX art at no price", 100010, 0, 0, {}, true, 0},
    };
    for (const Case& c : cases) {
        ArtsTable table;
        table.find(c.id)->level = c.level;
        for (auto [other, level] : c.otherLevels) {
            table.find(other)->level = level;
        }
        // The raise takes the mana by reference and pays from it, so it gets a copy and the case
        // stays as written.
        std::int32_t mana = c.mana;
        EXPECT_EQ(table.raise(c.id, mana), c.raised) << c.what;
        EXPECT_EQ(mana, c.manaAfter) << c.what;
        // A refused level stays as it was, even when out of range: 7 remains 7 and -1 remains -1.
        EXPECT_EQ(table.getLevel(c.id), c.raised ? c.level + 1 : c.level) << c.what;
    }
}

TEST(ArtsTable, RaisingOneArtChangesOnlyItsLevel) {
    ArtsTable table;
    ArtsTable before;
    // Both tables get the same level for 60, so the comparison below shows what the raise did and
    // not this preparation.
    table.find(60)->level = 2;
    before.find(60)->level = 2;
    std::int32_t mana = 100000;
    ASSERT_TRUE(table.raise(90, mana));
    auto a = table.begin();
    // Both iterators advance together, which pairs the same arts because every table walks in the
    // one fixed order.
    for (auto b = before.begin(); b != before.end(); ++a, ++b) {
        EXPECT_EQ(a->level - b->level, a->definition->getId() == 90 ? 1 : 0);
    }
    EXPECT_EQ(tesk::artsOrderIndex(90), 1); // the second word of the save block
}

TEST(ArtsCatalogue, RowsAreConsistent) {
    std::set<int> ids;
    for (const tesk::ArtsRow& row : tesk::artsRows()) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_TRUE(tesk::isArtsId(row.id)) << row.id;
        EXPECT_GE(row.icon, 42) << row.id;
        EXPECT_LE(row.icon, 73) << row.id;
        EXPECT_FALSE(row.name.empty()) << row.id;
        // Equal neighbours pass, as an EX art's three zero prices do. Since the prices ascend, a
        // first price above zero below means that the others are too.
        EXPECT_TRUE(std::is_sorted(row.costs.begin(), row.costs.end())) << row.id;
        if (!tesk::isExArtsId(row.id)) {
            EXPECT_GT(row.costs[0], 0) << row.id;
        }
        // The tree never leaves the heroine.
        for (const ArtsPrerequisite& p : row.prerequisites) {
            // Zero marks an unused slot of the row. The definitions' getters leave such slots out,
            // so a root art's list of prerequisites is empty.
            if (p.id != 0) {
                EXPECT_TRUE(tesk::isArtsId(p.id)) << row.id;
                EXPECT_EQ(tesk::isSakiArtsId(p.id), tesk::isSakiArtsId(row.id)) << row.id;
                EXPECT_GE(p.level, 1) << row.id;
                EXPECT_LE(p.level, 3) << row.id;
            }
        }
        for (int successor : row.successors) {
            if (successor != 0) {
                EXPECT_TRUE(tesk::isArtsId(successor)) << row.id;
                EXPECT_EQ(tesk::isSakiArtsId(successor), tesk::isSakiArtsId(row.id)) << row.id;
            }
        }
    }
    // Must change together with the expected construction order above when an art is added.
    EXPECT_EQ(ids.size(), 54u);
}

TEST(ArtsCatalogue, DefinitionQueries) {
    const auto wing = vx::makeShared<tesk::sera_skill::WingInfo>();
    EXPECT_EQ(wing->getId(), 10);
    EXPECT_EQ(wing->getIcon(), 60);
    EXPECT_EQ(wing->getName(), u"レイウィング");
    EXPECT_TRUE(wing->getPrerequisites().empty());
    EXPECT_EQ(wing->getSuccessors(), (std::vector<int>{20, 40}));

    const auto spiral = vx::makeShared<tesk::sera_skill::SpiralInfo>();
    EXPECT_EQ(spiral->getPrerequisites(), (std::vector<std::pair<int, int>>{{20, 3}, {40, 1}}));
    EXPECT_TRUE(spiral->getSuccessors().empty());
    EXPECT_EQ(spiral->getCosts(), (tesk::ArtsCosts{400, 800, 2600}));

    // The tree as given: 40 requires 20, yet 20 lists only 30 as its successor.
    EXPECT_EQ(vx::makeShared<tesk::sera_skill::TailInfo>()->getPrerequisites(),
              (std::vector<std::pair<int, int>>{{10, 2}, {20, 1}}));
    EXPECT_EQ(vx::makeShared<tesk::sera_skill::SmashInfo>()->getSuccessors(), std::vector<int>{30});

    EXPECT_TRUE(vx::makeShared<tesk::sera_skill::FeatherInfo>()->getDescription().empty());
    EXPECT_EQ(vx::makeShared<tesk::sera_skill::RainInfo>()->getCosts(), (tesk::ArtsCosts{550, 1050, 2150}));
    EXPECT_EQ(vx::makeShared<tesk::sera_skill::DevineInfo>()->getCosts(), (tesk::ArtsCosts{0, 0, 0}));
    EXPECT_EQ(vx::makeShared<tesk::saki_skill::IzayoiInfo>()->getCosts(), (tesk::ArtsCosts{0, 0, 0}));

    const vx::WString ice = vx::makeShared<tesk::saki_skill::IceInfo>()->getDescription();
    // Two line breaks make three lines of text.
    EXPECT_EQ(std::count(ice.begin(), ice.end(), u'\n'), 2);
    EXPECT_TRUE(ice.starts_with(u"霊力を氷に転換する魔導言語。\n"));
    EXPECT_EQ(vx::makeShared<tesk::saki_skill::ZekkuuInfo>()->getName(), u"絶空刃");
    EXPECT_EQ(vx::makeShared<tesk::saki_skill::SuigetsuInfo>()->getPrerequisites().size(), 3u);
}

TEST(ArtsCatalogue, OwnerTests) {
    for (int id : {10, 480, 100010}) {
        EXPECT_FALSE(tesk::isSakiArtsId(id)) << id;
    }
    for (int id : {1010, 1510, 101010}) {
        EXPECT_TRUE(tesk::isSakiArtsId(id)) << id;
    }
    EXPECT_TRUE(tesk::isExArtsId(100010));
    EXPECT_FALSE(tesk::isExArtsId(1510));
}

} // namespace
