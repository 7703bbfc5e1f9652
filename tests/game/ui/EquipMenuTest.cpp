// The equipment sub-menu over a real scene: the list cursor's two-column table, taking a piece off,
// the "+" slot and the slot cursor's range, the candidates worn by nobody, and a piece put on and
// taken off through the keys.
#include "game/ui/EquipMenu.h"
#include "engine/core/MakeShared.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/ui/MenuPanel.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tesk {
namespace {

using Slots = std::array<std::int32_t, 8>;

TEST(EquipMenu, ListCursorTable) {
    struct Row {
        std::int32_t cursor, last;
        UIKey key;
        std::int32_t after;
    };
    const Row rows[] = {
        // Five candidates, "はずす" at 5.
        {4, 5, UIKey::Down, 0},
        {5, 5, UIKey::Down, 1},
        {2, 5, UIKey::Down, 4},
        {0, 5, UIKey::Up, 4},
        {1, 5, UIKey::Up, 5},
        {3, 5, UIKey::Up, 1},
        {4, 5, UIKey::Right, 5},
        {5, 5, UIKey::Left, 4},
        {0, 4, UIKey::Up, 4},
        {1, 4, UIKey::Up, 3},
        {4, 4, UIKey::Right, 4},
        // Only "はずす": every key stays.
        {0, 0, UIKey::Down, 0},
        {0, 0, UIKey::Up, 0},
        {0, 0, UIKey::Left, 0},
        {0, 0, UIKey::Right, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(moveEquipListCursor(row.cursor, row.last, row.key), row.after)
            << row.cursor << " of 0.." << row.last << " key " << static_cast<int>(row.key);
    }
}

TEST(EquipMenu, TakingOffClosesTheSlotsUp) {
    Slots slots = {2, 3, 4, 5, 6, 0, 0, 0};
    takeOffEquipment(slots, 2);
    EXPECT_EQ(slots, (Slots{2, 3, 5, 6, 0, 0, 0, 0}));
    takeOffEquipment(slots, 4);
    EXPECT_EQ(slots, (Slots{2, 3, 5, 6, 0, 0, 0, 0}));
    Slots full = {2, 3, 4, 5, 6, 7, 8, 9};
    takeOffEquipment(full, 7);
    EXPECT_EQ(full, (Slots{2, 3, 4, 5, 6, 7, 8, 0}));
}

struct Menu {
    test::SceneHarness harness;
    vx::SharedPtr<MenuPanel> panel;
    EquipMenu* equip = nullptr;

    // Sera wears seraSlots, Saki wears sakiSlots, the party holds every id in held.
    Menu(const Slots& seraSlots, const Slots& sakiSlots, const std::vector<int>& held) {
        harness.scene().getSera()->equipment = seraSlots;
        harness.scene().getSaki()->equipment = sakiSlots;
        for (int id : held) {
            harness.scene().inventory.add(id);
        }
        panel = vx::makeShared<MenuPanel>(harness.scene());
        equip = &panel->equipMenu;
        for (int i = 0; i < MenuPanel::fadeFrames; ++i) {
            panel->step({});
        }
        panel->mainMenu.cursor = MenuPanel::equipment;
        press({UIKey::Decide});
        for (int i = 0; i < MenuPanel::fadeFrames; ++i) {
            panel->step({});
        }
    }
    void press(std::initializer_list<UIKey> keys) { panel->step(MenuKeys::press(keys)); }
};

TEST(EquipMenu, SlotCursorRangeFollowsTheWornPieces) {
    struct Row {
        const char* what;
        Slots worn;
        std::int32_t filled;
        std::int32_t upFromZero; // where Up from slot 0 goes
    };
    const Row rows[] = {
        {"none worn", {}, 0, 0},
        {"seven worn", {2, 3, 4, 5, 6, 7, 8, 0}, 7, 7},
        {"eight worn", {2, 3, 4, 5, 6, 7, 8, 9}, 8, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Menu menu(row.worn, {}, {});
        EXPECT_EQ(menu.equip->filledSlots, row.filled);
        menu.press({UIKey::Decide});
        EXPECT_EQ(menu.equip->focus, EquipMenu::slot);
        menu.press({UIKey::Up});
        EXPECT_EQ(menu.equip->slotCursor, row.upFromZero);
        // From the last selectable slot Down wraps to the first.
        menu.press({UIKey::Down});
        EXPECT_EQ(menu.equip->slotCursor, 0);
    }
}

TEST(EquipMenu, CandidatesAreHeldPiecesNobodyWears) {
    Menu menu({2, 0}, {3, 0}, {2, 3, 5, 9, 20, 38});
    EXPECT_EQ(menu.equip->candidateIds, (std::vector<std::int32_t>{5, 9}));
    menu.press({UIKey::Down});
    EXPECT_FALSE(menu.equip->editSera);
    EXPECT_EQ(menu.equip->candidateIds, (std::vector<std::int32_t>{5, 9}));
}

TEST(EquipMenu, PutOnAndTakeOffThroughTheKeys) {
    Menu menu({2, 0}, {3, 0}, {2, 3, 5, 9});
    PlayerCharacter& sera = *menu.harness.scene().getSera();
    // Slot 1 (the "+"), the second candidate (9).
    menu.press({UIKey::Decide});
    menu.press({UIKey::Down});
    menu.press({UIKey::Decide});
    EXPECT_EQ(menu.equip->focus, EquipMenu::list);
    menu.press({UIKey::Right});
    menu.press({UIKey::Decide});
    EXPECT_EQ(sera.equipment, (Slots{2, 9, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(menu.equip->focus, EquipMenu::slot);
    EXPECT_EQ(menu.equip->slotCursor, 0);
    EXPECT_EQ(menu.equip->candidateIds, (std::vector<std::int32_t>{5}));
    // Slot 0 off through "はずす" (entry 1 after the one candidate).
    menu.press({UIKey::Decide});
    menu.press({UIKey::Right});
    menu.press({UIKey::Decide});
    EXPECT_EQ(sera.equipment, (Slots{9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(menu.equip->candidateIds, (std::vector<std::int32_t>{2, 5}));
    // Back out to the main menu.
    menu.press({UIKey::Cancel});
    EXPECT_EQ(menu.equip->focus, EquipMenu::heroine);
    menu.press({UIKey::Cancel});
    EXPECT_EQ(menu.equip->closeDelay, MenuPanel::fadeFrames);
}

} // namespace
} // namespace tesk
