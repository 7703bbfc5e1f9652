// The item sub-menu over a real scene: the grid cursor's table, what each tab lists and in which
// order, the empty tab's refusal, and the return wing's question, refusal and trip.
#include "game/ui/ItemMenu.h"
#include "engine/game/Window.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/ui/ReturnToBasePanels.h"
#include "tests/game/ui/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ItemMenu, GridCursorTable) {
    struct Row {
        std::int32_t cursor, n;
        UIKey key;
        std::int32_t after;
    };
    const Row rows[] = {
        // One row of two.
        {1, 2, UIKey::Right, 1},
        {0, 2, UIKey::Left, 1},
        {0, 2, UIKey::Down, 0},
        {1, 2, UIKey::Up, 1},
        // Five cells: 0 1 2 / 3 4.
        {2, 5, UIKey::Down, 2},
        {4, 5, UIKey::Down, 1},
        {0, 5, UIKey::Up, 3},
        {2, 5, UIKey::Up, 2},
        {1, 5, UIKey::Down, 4},
        {3, 5, UIKey::Left, 4},
        {4, 5, UIKey::Right, 4},
        {2, 5, UIKey::Right, 0},
        {0, 5, UIKey::Left, 2},
        {3, 5, UIKey::Right, 4},
        // Seven: the last row holds one cell.
        {1, 7, UIKey::Up, 4},
        {0, 7, UIKey::Up, 6},
        {6, 7, UIKey::Down, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(moveItemGridCursor(row.cursor, row.n, row.key), row.after)
            << row.cursor << " of " << row.n << " key " << static_cast<int>(row.key);
    }
}

TEST(ItemMenu, TabsListMaterialsThenEquipmentThenTheKeyItem) {
    Inventory inventory;
    for (int id : {keyItemId, 17, 3, 35, 20, 20}) {
        inventory.add(id);
    }
    EXPECT_EQ(itemTabIds(inventory, ItemMenu::materials), (std::vector<std::int32_t>{20, 35}));
    EXPECT_EQ(itemTabIds(inventory, ItemMenu::equipment), (std::vector<std::int32_t>{3, 17}));
    EXPECT_EQ(itemTabIds(inventory, ItemMenu::keyItems), (std::vector<std::int32_t>{keyItemId}));
    EXPECT_EQ(itemTabIds(inventory, ItemMenu::all), (std::vector<std::int32_t>{20, 35, 3, 17, keyItemId}));
    EXPECT_TRUE(itemTabIds(Inventory{}, ItemMenu::all).empty());
}

TEST(ItemMenu, TabRowKeys) {
    OpenSubMenu open(MenuPanel::items, [](GameScene& scene) { scene.inventory.add(5); });
    ItemMenu& items = open.menu->itemMenu;
    // No materials: the first tab refuses.
    open.step(press({UIKey::Decide}));
    EXPECT_TRUE(items.onTabRow);
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    open.step(press({UIKey::Left}));
    EXPECT_EQ(items.tab, ItemMenu::all);
    open.step(press({UIKey::Right}));
    open.step(press({UIKey::Right}));
    EXPECT_EQ(items.tab, ItemMenu::equipment);
    EXPECT_EQ(items.itemIds, itemTabIds(open.harness.scene().inventory, ItemMenu::equipment));
    ASSERT_FALSE(items.itemIds.empty());
    EXPECT_EQ(takeSounds(), (std::vector{cursorSound, cursorSound, cursorSound}));
    open.step(press({UIKey::Decide}));
    EXPECT_FALSE(items.onTabRow);
    EXPECT_EQ(takeSounds(), std::vector{enterSound});
    // Not the return wing: refused, nothing used.
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    EXPECT_EQ(open.harness.scene().inventory.count(items.itemIds[0]), 1);
    open.step(press({UIKey::Cancel}));
    EXPECT_TRUE(items.onTabRow);
    EXPECT_EQ(items.tab, ItemMenu::equipment);
    EXPECT_EQ(takeSounds(), std::vector{cancelSound});
    open.step(press({UIKey::Cancel}));
    EXPECT_EQ(items.closeDelay, MenuPanel::fadeFrames);
    EXPECT_EQ(open.menu->mainMenu.openDelay, MenuPanel::fadeFrames);
}

struct WingMenu : OpenSubMenu {
    WingMenu() : OpenSubMenu(MenuPanel::items, [](GameScene& scene) { scene.inventory.add(keyItemId); }) {
        menu->itemMenu.tab = ItemMenu::keyItems;
        menu->itemMenu.refreshList();
        step(press({UIKey::Decide}));
        takeSounds();
    }
};

TEST(ItemMenu, TheReturnWingIsRefusedWhileThePartnerIsDown) {
    WingMenu open;
    open.harness.scene().getPartner()->hp = 0;
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    EXPECT_FALSE(test::joinsTheWindow<AskReturnKyotenPanel>(open.harness));
}

// Decide on the wing asks (the question plays its own enter); once the question has written its
// yes, the menu's next update starts the trip and closes the whole menu, and no key of that frame
// reaches the menu.
TEST(ItemMenu, TheWingAsksAndAYesStartsTheTrip) {
    WingMenu open;
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(takeSounds(), (std::vector{enterSound, enterSound}));
    open.menu->itemMenu.returnRequested = true;
    open.step(press({UIKey::Cancel, UIKey::Right}));
    EXPECT_EQ(open.menu->itemMenu.closeDelay, 0);
    EXPECT_FALSE(open.menu->itemMenu.onTabRow);
    EXPECT_EQ(open.menu->closeDelay, 0);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(test::joinsTheWindow<KyotenReturnPanel>(open.harness));
}

} // namespace
} // namespace tesk
