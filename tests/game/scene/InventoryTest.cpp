// The inventory's add and count rules, its 67-byte save block, and the item table's texts.
#include "game/scene/Inventory.h"
#include "game/scene/ItemPickup.h"
#include "game/scene/ItemTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using tesk::Inventory;
using tesk::ItemTable;

TEST(Inventory, AddAndCountByRange) {
    struct Case {
        int id;
        int addTimes;
        int expected;
    };
    // Ids 2 and 38 are held at most once, so two adds still count 1, while 20 and 21 stack. The id
    // 6 row adds nothing; the remaining ids expecting 0 are not accepted at all.
    const Case cases[] = {
        {2, 2, 1}, {17, 1, 1}, {21, 2, 2}, {20, 3, 3}, {35, 1, 1}, {38, 2, 1}, {6, 0, 0},  {0, 1, 0},
        {1, 1, 0}, {18, 1, 0}, {19, 1, 0}, {36, 1, 0}, {37, 1, 0}, {39, 1, 0}, {-1, 1, 0}, {40, 1, 0},
    };
    for (const Case& c : cases) {
        Inventory inventory;
        for (int i = 0; i < c.addTimes; ++i) {
            inventory.add(c.id);
        }
        EXPECT_EQ(inventory.count(c.id), c.expected) << "item " << c.id;
    }
    // Comparing whole inventories also catches an ignored id that changed some other item's count,
    // which asking for its own count would miss.
    Inventory ignored;
    for (int id : {0, 1, 18, 19, 36, 37, 39, -1, 40, 1000}) {
        ignored.add(id);
    }
    EXPECT_EQ(ignored, Inventory{});
}

TEST(Inventory, BlockLayoutAndRoundTrip) {
    Inventory inventory;
    for (int id : {2, 3, 10, 17, 38}) {
        inventory.add(id);
    }
    // 258 is 1 * 256 + 2, so it needs two bytes and shows their order in the block.
    for (int i = 0; i < 258; ++i) {
        inventory.add(20);
    }
    inventory.add(35);
    std::array<std::uint8_t, Inventory::blockSize> block{};
    inventory.write(block);
    // The first two bytes hold one bit per item, at bit id - 2. Item 10 is bit 8 and item 17 bit
    // 15, the lowest and highest bits of the second byte, hence 0x81.
    EXPECT_EQ(block[0], 0x03); // items 2 and 3
    EXPECT_EQ(block[1], 0x81); // items 10 and 17
    EXPECT_EQ(block[2], 2);    // 258 of item 20, little-endian
    EXPECT_EQ(block[3], 1);
    // Counts take four bytes each from offset 2, starting with item 20, so item 35 is at 2 + 4 *
    // 15 = 62 and its count ends just before byte 66.
    EXPECT_EQ(block[2 + 4 * 15], 1); // item 35
    EXPECT_EQ(block[66], 1);         // the key item

    Inventory back;
    back.read(block);
    EXPECT_EQ(back, inventory);
}

TEST(Inventory, ReadDropsNegativeCountsAndUnknownKeyBits) {
    std::array<std::uint8_t, Inventory::blockSize> block{};
    block[2 + 4 * 3] = 0xFB; // item 23: -5
    block[3 + 4 * 3] = block[4 + 4 * 3] = block[5 + 4 * 3] = 0xFF;
    block[66] = 0xFE; // bits 1..7 only
    Inventory inventory;
    // Items are added first so that the test also shows reading replaces what was held instead of
    // adding to it.
    inventory.add(23);
    inventory.add(38);
    inventory.read(block);
    EXPECT_EQ(inventory, Inventory{});
}

TEST(ItemTable, TextsAndMissingIds) {
    ItemTable::init();
    // A second init must leave the table usable and unchanged.
    ItemTable::init();
    EXPECT_EQ(ItemTable::getName(2), u"金の十字架");
    EXPECT_EQ(ItemTable::getName(38), u"帰還の翼");
    ASSERT_EQ(ItemTable::getDescription(12).size(), 4u);
    EXPECT_EQ(ItemTable::getDescription(12)[3], u"被ダメージ-10%、与ダメージ-20%");

    const ItemTable::Lines coin = ItemTable::getDescription(20);
    ASSERT_EQ(coin.size(), 2u);
    // Blank lines are kept as lines: this description has size 2, unlike that of a missing id,
    // which has size 0.
    EXPECT_TRUE(coin[0].empty() && coin[1].empty());
    const ItemTable::Lines wing = ItemTable::getDescription(38);
    ASSERT_EQ(wing.size(), 3u);
    EXPECT_TRUE(wing[2].empty());

    // Id 6 is a gap inside the table; ids beyond either end must also give empty results.
    for (int id : {6, 0, 39, -1, 40, 99, -100000}) {
        EXPECT_TRUE(ItemTable::getName(id).empty()) << id;
        EXPECT_TRUE(ItemTable::getDescription(id).empty()) << id;
    }
}

TEST(ItemTable, EveryInventoryItemIsNamed) {
    ItemTable::init();
    int named = 0;
    for (int id = 0; id < ItemTable::slotCount; ++id) {
        if (!ItemTable::getName(id).empty()) {
            ++named;
            EXPECT_TRUE(tesk::isEquipmentId(id) || tesk::isMaterialId(id) || id == tesk::keyItemId) << id;
            EXPECT_FALSE(ItemTable::getDescription(id).empty()) << id;
        }
    }
    // The loop skips nameless slots, so a lost name would go unnoticed without this total.
    EXPECT_EQ(named, 19);
}

} // namespace

namespace {

TEST(ItemPickup, RangeIsStrictlyInside80Pixels) {
    struct Case {
        float dx, dy;
        bool inside;
    };
    // 48 and 64 make a distance of exactly 80, which is outside. With 63.9 the squares sum to
    // 6387.21, below 6400, so it is inside.
    const Case cases[] = {{80.0f, 0.0f, false}, {0.0f, -80.0f, false}, {79.9f, 0.0f, true},
                          {-79.9f, 0.0f, true}, {48.0f, 64.0f, false}, {48.0f, 63.9f, true},
                          {0.0f, 0.0f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(tesk::inPickupRange(c.dx, c.dy), c.inside) << c.dx << ", " << c.dy;
    }
}

TEST(ItemPickup, OwnedEquipmentBecomesACoin) {
    Inventory inventory;
    inventory.add(2);
    inventory.add(21);
    inventory.add(38);
    // Only owned equipment turns into item 20. Item 21 stacks and stays itself, and so does item
    // 38, although it is already owned.
    EXPECT_EQ(tesk::pickedUpItemId(2, inventory), 20);
    EXPECT_EQ(tesk::pickedUpItemId(3, inventory), 3);
    EXPECT_EQ(tesk::pickedUpItemId(21, inventory), 21);
    EXPECT_EQ(tesk::pickedUpItemId(38, inventory), 38);
}

} // namespace
