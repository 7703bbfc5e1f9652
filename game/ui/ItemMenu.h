#pragma once
// The item sub-menu: the held items under four tabs (materials, equipment, the key item, all) in a
// grid of three columns with the chosen item's description. The return wing asks whether to go
// back to the base; a yes closes the menu and starts the trip.
#include "game/ui/MenuKeys.h"
#include "game/ui/MenuSubState.h"

#include "engine/core/SharedPtr.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

class Inventory;

// The grid cursor after a key, over n cells in three columns.
std::int32_t moveItemGridCursor(std::int32_t cursor, std::int32_t n, UIKey key);
// The ids a tab lists, in display order.
std::vector<std::int32_t> itemTabIds(const Inventory& inventory, std::int32_t tab);

class ItemMenu : public MenuSubState {
public:
    static constexpr std::int32_t cellCount = 30;
    static constexpr std::int32_t tabCount = 4;
    enum Tab : std::int32_t { materials, equipment, keyItems, all };

    explicit ItemMenu(MenuPanel& owner);
    void update(const MenuKeys& keys);
    void draw(vx::game::Graphics2D& graphics);
    void refreshList();
    void refreshDescription();

    std::vector<std::int32_t> itemIds;
    bool onTabRow = true;
    std::int32_t tab = materials;
    std::int32_t gridCursor = 0;
    // Written by the return question on a yes.
    bool returnRequested = false;

private:
    void updateTabs(const MenuKeys& keys);
    void updateGrid(const MenuKeys& keys);
    void decideCell();

    vx::SharedPtr<vx::game::Image> backgroundImage_;
    std::array<vx::SharedPtr<vx::game::Image>, tabCount> tabLabels_;
    std::vector<vx::SharedPtr<vx::game::Image>> descriptionLines_;
    std::array<vx::SharedPtr<vx::game::Image>, cellCount> nameImages_, countImages_;
};

} // namespace tesk
