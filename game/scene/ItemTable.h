#pragma once
// Names and description lines of the items, by item id 0..39; filled once per process. The HUD's
// item notice and the item and equipment menus read it.
#include "engine/core/AllocatorForSTL.h"
#include "engine/core/WString.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace tesk {

class ItemTable {
public:
    static constexpr int slotCount = 40;
    using Lines = std::vector<vx::WString, vx::AllocatorForSTL<vx::WString>>;

    // Registers the game's items; later calls return at once.
    static void init();
    // Stores one entry; ids outside the table are a programming error.
    static void registerItem(int id, std::u16string_view name,
                             std::initializer_list<std::u16string_view> lines);
    // Empty for an id without an item, also outside the table (ids can come from a save file).
    static vx::WString getName(int id);
    static Lines getDescription(int id);
};

} // namespace tesk
