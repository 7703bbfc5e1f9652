/*
 * Runs the item page as two input modes, the tab row and the grid, with onTabRow choosing which
 * one gets the keys. The tab determines itemIds, and the cell images and description are built
 * from that list, so a tab change goes through refreshList while a cursor move needs only
 * refreshDescription. The grid is entered only with a non-empty list, which the cursor arithmetic
 * and decideCell rely on. The return question answers through returnRequested, which update polls
 * on later frames.
 */
#include "game/ui/ItemMenu.h"

#include "engine/core/MakeShared.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/Window.h"
#include "game/front/FrontEndSound.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GameScene.h"
#include "game/scene/Inventory.h"
#include "game/scene/ItemTable.h"
#include "game/scene/Screen.h"
#include "game/ui/ConfigPanel.h"
#include "game/ui/MenuImages.h"
#include "game/ui/MenuPanel.h"
#include "game/ui/ReturnToBasePanels.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr const char16_t* tabNames[ItemMenu::tabCount] = {u"Material", u"Equip", u"Key Item", u"All"};

// Both ends of the range are included, and the ascending ids become the display order.
void appendHeld(std::vector<std::int32_t>& ids, const Inventory& inventory, int first, int last) {
    for (int id = first; id <= last; ++id) {
        if (inventory.count(id) > 0) {
            ids.push_back(id);
        }
    }
}

} // namespace

// Needs 0 <= c < n. The last row may be partly filled, so each move must land on an existing cell.
std::int32_t moveItemGridCursor(std::int32_t c, std::int32_t n, UIKey key) {
    switch (key) {
    case UIKey::Down:
        // Past the end, Down wraps to the top of the column: with n = 7, cell 4 goes to 1.
        return c + 3 >= n ? c % 3 : c + 3;
    case UIKey::Up: {
        if (c - 3 >= 0) {
            return c - 3;
        }
        // The lowest existing cell of the same column.
        const std::int32_t lastRow = (n - 1) / 3;
        // With n = 7 and c = 1 the last row would give cell 7, which does not exist, so the cursor
        // goes to 4 in the row above.
        return c + 3 * lastRow < n ? c + 3 * lastRow : c + 3 * (lastRow - 1);
    }
    case UIKey::Left:
        // Left from the first column wraps to the row's end or to the last item, whichever comes
        // first: with n = 8, cell 6 goes to 7.
        return c % 3 != 0 ? c - 1 : std::min(c + 2, n - 1);
    case UIKey::Right:
        // Only a full row wraps to the right. On the last item of a partly filled row the cursor
        // stays where it is.
        return c % 3 == 2 ? c - 2 : std::min(c + 1, n - 1);
    default:
        return c;
    }
}

// The all tab passes every test below, so it lists materials, then equipment, then the key item.
std::vector<std::int32_t> itemTabIds(const Inventory& inventory, std::int32_t tab) {
    std::vector<std::int32_t> ids;
    if (tab == ItemMenu::materials || tab == ItemMenu::all) {
        appendHeld(ids, inventory, firstMaterialId, lastMaterialId);
    }
    if (tab == ItemMenu::equipment || tab == ItemMenu::all) {
        appendHeld(ids, inventory, firstEquipmentId, lastEquipmentId);
    }
    if (tab == ItemMenu::keyItems || tab == ItemMenu::all) {
        appendHeld(ids, inventory, keyItemId, keyItemId);
    }
    // The image arrays and the drawn grid have exactly cellCount cells, so ids beyond that are cut
    // off.
    if (ids.size() > static_cast<std::size_t>(ItemMenu::cellCount)) {
        ids.resize(static_cast<std::size_t>(ItemMenu::cellCount));
    }
    return ids;
}

ItemMenu::ItemMenu(MenuPanel& owner)
    : MenuSubState(owner), backgroundImage_(menuFile(u"data/menu/menu_item.png")) {
    for (std::size_t k = 0; k < tabLabels_.size(); ++k) {
        tabLabels_[k] = menuText(tabNames[k], owner.labelFont);
    }
    refreshList();
}

void ItemMenu::refreshList() {
    const Inventory& inventory = panel->scene->inventory;
    itemIds = itemTabIds(inventory, tab);
    // Goes over all the cells, not just the listed ones, so that images left from a longer list
    // are cleared.
    for (std::size_t i = 0; i < nameImages_.size(); ++i) {
        nameImages_[i] = nullptr;
        countImages_[i] = nullptr;
        if (i < itemIds.size()) {
            const std::int32_t id = itemIds[i];
            nameImages_[i] = menuText(ItemTable::getName(id), panel->textFont);
            if (isMaterialId(id)) {
                const std::u16string count = u"× " + toDecimalText(inventory.count(id));
                countImages_[i] = menuText(vx::WString(count), panel->textFont);
            }
        }
    }
    // Must come after itemIds is replaced, because the description is looked up through it.
    refreshDescription();
}

// The old lines go first, so the tab row and a cursor beyond the list leave the description empty.
void ItemMenu::refreshDescription() {
    descriptionLines_.clear();
    if (onTabRow || static_cast<std::size_t>(gridCursor) >= itemIds.size()) {
        return;
    }
    for (const vx::WString& line : ItemTable::getDescription(itemIds[static_cast<std::size_t>(gridCursor)])) {
        descriptionLines_.push_back(menuText(line, panel->textFont));
    }
}

void ItemMenu::update(const MenuKeys& keys) {
    if (runDelays()) {
        return;
    }
    // The flag is checked before any key, so after a yes the trip panel is added and the menu
    // closed without handling further input.
    if (returnRequested) {
        vx::game::Window::instance().addChild(vx::makeShared<KyotenReturnPanel>(*panel->scene, 0));
        panel->close();
        return;
    }
    if (onTabRow) {
        updateTabs(keys);
    } else {
        updateGrid(keys);
    }
}

void ItemMenu::updateTabs(const MenuKeys& keys) {
    const bool left = keys.isPressed(UIKey::Left);
    if (left || keys.isPressed(UIKey::Right)) {
        // Left adds tabCount - 1 instead of subtracting 1, which keeps the remainder from going
        // negative: tab 0 goes to (0 + 3) % 4 = 3.
        tab = (tab + (left ? tabCount - 1 : 1)) % tabCount;
        refreshList();
        playMenuSound(MenuSound::cursor);
    } else if (keys.isPressed(UIKey::Cancel)) {
        handBack();
    } else if (keys.isPressed(UIKey::Decide)) {
        // Refusing an empty tab keeps the grid cursor on a real item.
        if (itemIds.empty()) {
            playMenuSound(MenuSound::ng);
            return;
        }
        onTabRow = false;
        gridCursor = 0;
        // onTabRow and gridCursor are already set, so this refresh brings up the first item's
        // description.
        refreshList();
        playMenuSound(MenuSound::enter);
    }
}

void ItemMenu::updateGrid(const MenuKeys& keys) {
    // The first pressed direction in this order wins, and a move leaves Cancel and Decide unread
    // for the frame.
    for (UIKey key : {UIKey::Down, UIKey::Up, UIKey::Left, UIKey::Right}) {
        if (keys.isPressed(key)) {
            gridCursor = moveItemGridCursor(gridCursor, static_cast<std::int32_t>(itemIds.size()), key);
            refreshDescription();
            playMenuSound(MenuSound::cursor);
            return;
        }
    }
    if (keys.isPressed(UIKey::Cancel)) {
        onTabRow = true;
        gridCursor = 0;
        refreshList();
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Decide)) {
        decideCell();
    }
}

void ItemMenu::decideCell() {
    const std::int32_t id = itemIds[static_cast<std::size_t>(gridCursor)];
    // Only the key item can be used from here, and only while the player's canSwap holds; anything
    // else gets the refusal sound.
    if (id == keyItemId && panel->scene->getPlayer()->canSwap()) {
        // The question receives the address of returnRequested, so this menu has to outlive any
        // write through it.
        vx::game::Window::instance().addChild(vx::makeShared<AskReturnKyotenPanel>(&returnRequested));
        playMenuSound(MenuSound::enter);
    } else {
        playMenuSound(MenuSound::ng);
    }
}

void ItemMenu::draw(vx::game::Graphics2D& graphics) {
    if (!active) {
        return;
    }
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    graphics.drawImage(backgroundImage_, false, 0.0f, 0.0f);
    for (std::int32_t k = 0; k < tabCount; ++k) {
        ScopedTint caption(graphics);
        caption.grey(k == tab ? 255 : 128);
        drawCentred(graphics, tabLabels_[static_cast<std::size_t>(k)], 160 + 160 * k, 118);
    }
    for (std::int32_t i = 0; i < cellCount; ++i) {
        const auto x = static_cast<float>(250 * (i % 3));
        const auto y = static_cast<float>(30 * (i / 3));
        // Cell 4 is column 1, row 1: x = 250, y = 30, so its highlight starts at (275, 197).
        if (i == gridCursor && !onTabRow) {
            graphics.fillRect(0x60FFFFFF, x + 25.0f, y + 167.0f, 250.0f, 30.0f);
        }
        drawMenuImage(graphics, nameImages_[static_cast<std::size_t>(i)], x + 31.0f, y + 170.0f);
        if (const auto& count = countImages_[static_cast<std::size_t>(i)]) {
            // Subtracting the image width aligns the counts on the right, 10 px inside the
            // highlight's edge.
            graphics.drawImage(count, false, x + 265.0f - static_cast<float>(count->getSize().width),
                               y + 170.0f);
        }
    }
    for (std::size_t j = 0; j < descriptionLines_.size(); ++j) {
        graphics.drawImage(descriptionLines_[j], false, 50.0f, 440.0f + 30.0f * static_cast<float>(j));
    }
}

} // namespace tesk
