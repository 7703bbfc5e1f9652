// The arts assignment sub-menu over a real scene: the slot and list cursor tables, the cut of a
// description into three lines, the developed arts it lists, and slots filled, swapped and cleared.
#include "game/ui/ArtsMenu.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "tests/game/ui/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesk {
namespace {

using test::cancelSound;
using test::cursorSound;
using test::enterSound;
using test::ngSound;
using test::OpenSubMenu;
using test::press;
using test::takeSounds;

TEST(ArtsMenu, SlotCursorTable) {
    struct Row {
        std::int32_t cursor;
        UIKey key;
        std::int32_t after;
    };
    const Row rows[] = {
        // A column's rows top to bottom are 1, 2, 0 (mod 3), wrapping.
        {1, UIKey::Down, 2},  {2, UIKey::Down, 0},    {0, UIKey::Down, 1},   {4, UIKey::Up, 3},
        {3, UIKey::Up, 5},    {7, UIKey::Down, 8},    {12, UIKey::Down, 12}, {13, UIKey::Up, 13},
        {0, UIKey::Left, 3},  {4, UIKey::Left, 4},    {1, UIKey::Right, 12}, {5, UIKey::Right, 2},
        {6, UIKey::Left, 9},  {10, UIKey::Left, 12},  {8, UIKey::Right, 13}, {11, UIKey::Right, 8},
        {12, UIKey::Left, 2}, {12, UIKey::Right, 11}, {13, UIKey::Left, 8},  {13, UIKey::Right, 13},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(moveArtsSlotCursor(row.cursor, row.key), row.after)
            << row.cursor << " key " << static_cast<int>(row.key);
    }
}

TEST(ArtsMenu, ListCursorTable) {
    struct Row {
        std::int32_t cursor, n;
        UIKey key;
        std::int32_t after;
    };
    const Row rows[] = {
        // Seven arts and the empty cell 7.
        {3, 7, UIKey::Down, 7},
        {6, 7, UIKey::Right, 6},
        {7, 7, UIKey::Right, 7},
        {7, 7, UIKey::Up, 0},
        {7, 7, UIKey::Left, 7},
        {7, 7, UIKey::Down, 7},
        {2, 7, UIKey::Right, 3},
        {3, 7, UIKey::Left, 2},
        {0, 7, UIKey::Up, 0},
        {0, 7, UIKey::Left, 0},
        // Only the empty cell.
        {0, 0, UIKey::Down, 0},
        {0, 0, UIKey::Right, 0},
        // Three arts: the empty cell 3 on the first row.
        {2, 3, UIKey::Right, 3},
        {1, 3, UIKey::Down, 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(moveArtsListCursor(row.cursor, row.n, row.key), row.after)
            << row.cursor << " of " << row.n << " key " << static_cast<int>(row.key);
    }
}

TEST(ArtsMenu, DescriptionInThreeLines) {
    const vx::WString long30(30, u'あ');
    struct Row {
        vx::WString text;
        std::array<vx::WString, 3> lines;
    };
    const Row rows[] = {
        {u"one\ntwo\nthree\nfour", {u"one", u"two", u"three"}},
        {vx::WString(25, u'x'), {vx::WString(25, u'x'), u"", u""}},
        {vx::WString(26, u'x'), {vx::WString(25, u'x'), u"x", u""}},
        {long30 + u"\nend", {long30, u"end", u""}},
        {long30 + long30, {vx::WString(25, u'あ'), vx::WString(25, u'あ'), vx::WString(10, u'あ')}},
        {u"", {u"", u"", u""}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(splitArtsDescription(row.text), row.lines);
    }
}

// Sera holds Wing (10) in slot 4 and Horn (60) in slot 2; developed are 10, 20, 60 of hers and
// 1010 of Saki's, with the EX arts.
struct ArtsScreen : OpenSubMenu {
    ArtsScreen()
        : OpenSubMenu(MenuPanel::arts,
                      [](GameScene& scene) {
                          for (ArtsTable::Entry& entry : scene.artsTable()) {
                              entry.level = 0;
                          }
                          for (int id : {10, 20, 60, 1010, 100010}) {
                              scene.artsTable().find(id)->level = 1;
                          }
                      }),
          arts(menu->artsMenu), sera(*harness.scene().getSera()) {}

    std::int32_t slotId(std::int32_t slot) const {
        const auto info = sera.getArts(slot);
        return info ? info->getId() : 0;
    }
    // Decide on slot, then on list cell.
    void put(std::int32_t slot, std::int32_t cell) {
        arts.cursor = slot;
        step(press({UIKey::Decide}));
        arts.listCursor = cell;
        step(press({UIKey::Decide}));
    }

    ArtsMenu& arts;
    PlayerCharacter& sera;
};

TEST(ArtsMenu, ListsTheDevelopedArtsOfEachHeroine) {
    ArtsScreen open;
    std::vector<std::int32_t> ids;
    for (const auto& entry : open.arts.seraArts) {
        ids.push_back(entry.first);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{10, 20, 60}));
    ASSERT_EQ(open.arts.sakiArts.size(), 1u);
    EXPECT_EQ(open.arts.sakiArts.begin()->first, 1010);
    // The first visit starts on Sera's slot 4, which shows Wing.
    EXPECT_EQ(open.arts.cursor, 4);
    ASSERT_NE(open.arts.shownArt, nullptr);
    EXPECT_EQ(open.arts.shownArt->getId(), 10);
}

TEST(ArtsMenu, FillingSwappingAndClearingSlots) {
    ArtsScreen open;
    // Wing into the empty slot 0 moves it there: slot 4 becomes empty.
    open.put(0, 0);
    EXPECT_EQ(open.slotId(0), 10);
    EXPECT_EQ(open.slotId(4), 0);
    EXPECT_EQ(takeSounds(), (std::vector{enterSound, enterSound}));
    EXPECT_TRUE(open.arts.slotMode);
    // Wing into Horn's slot 2: the two swap.
    open.put(2, 0);
    EXPECT_EQ(open.slotId(2), 10);
    EXPECT_EQ(open.slotId(0), 60);
    // Wing onto itself changes nothing but still returns with the enter sound.
    takeSounds();
    open.put(2, 0);
    EXPECT_EQ(open.slotId(2), 10);
    EXPECT_EQ(takeSounds(), (std::vector{enterSound, enterSound}));
    // The empty cell clears the slot; the info area keeps the art shown before (the list's first).
    open.put(0, 3);
    EXPECT_EQ(open.slotId(0), 0);
    ASSERT_NE(open.arts.shownArt, nullptr);
    EXPECT_EQ(open.arts.shownArt->getId(), 10);
}

TEST(ArtsMenu, ExCellsAndCancel) {
    ArtsScreen open;
    open.arts.cursor = ArtsMenu::seraExCell;
    open.arts.refreshInfo();
    open.step(press({UIKey::Down}));
    EXPECT_TRUE(takeSounds().empty());
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    EXPECT_EQ(open.arts.shownArt->getId(), 100010);
    open.step(press({UIKey::Right}));
    EXPECT_EQ(open.arts.cursor, 11);
    EXPECT_EQ(takeSounds(), std::vector{cursorSound});
    // Saki's list from her slot; Cancel returns to the slots, then to the main menu.
    open.step(press({UIKey::Decide}));
    open.step(press({UIKey::Cancel}));
    EXPECT_TRUE(open.arts.slotMode);
    EXPECT_EQ(takeSounds(), (std::vector{enterSound, cancelSound}));
    open.step(press({UIKey::Cancel}));
    EXPECT_EQ(open.arts.closeDelay, MenuPanel::fadeFrames);
}

} // namespace
} // namespace tesk
