/*
 * Runs a menu of three levels, where focus says which one gets the keys: heroine, slot or list.
 * update hands the keys to the handler of that level, and the handlers change focus, the cursors
 * or the chosen heroine's equipment. The texts that draw shows are built beforehand, so code that
 * changes focus, the heroine or her equipment has to call refresh afterwards, while a mere cursor
 * move needs refreshDescription. Pieces are item ids throughout, and 0 stands for an empty slot.
 */
#include "game/ui/EquipMenu.h"

#include "engine/core/MakeShared.h"
#include "engine/game/FileImage.h"
#include "engine/game/Graphics2D.h"
#include "engine/game/StringImage.h"
#include "game/front/FrontEndSound.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/GameScene.h"
#include "game/scene/ItemTable.h"
#include "game/scene/Screen.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr vx::game::Color white = 0xFFFFFFFF;
constexpr vx::game::Color grey = vx::game::Color::fromArgb(255, 195, 195, 195);

vx::SharedPtr<vx::game::Image> file(const char16_t* name) {
    return vx::makeShared<vx::game::FileImage>(name);
}

vx::SharedPtr<vx::game::Image> text(const vx::WString& value, vx::game::Font* font, vx::game::Color colour) {
    return vx::makeShared<vx::game::StringImage>(value, font, colour);
}

// Skips an empty pointer, which is how blank slots and unused list entries are stored.
void centred(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, int x, int y) {
    if (image) {
        drawCentred(graphics, image, x, y);
    }
}

// Even entries stand in the left column, odd ones in the right. With listY, entry 5 is centred at
// x 464 + 160 = 624 and y 113 + 30 * 2 = 173.
int listX(std::int32_t entry) {
    return 464 + 160 * (entry % 2);
}

int listY(std::int32_t entry) {
    return 113 + 30 * (entry / 2);
}

} // namespace

// c is the cursor and n the last entry, so c must lie in 0..n. The result stays in that range,
// also for n = 0, where it is 0 for every key.
std::int32_t moveEquipListCursor(std::int32_t c, std::int32_t n, UIKey key) {
    switch (key) {
    case UIKey::Down:
        // Past the end the cursor wraps to the top of its column: with n = 5, entry 4 goes to 0
        // and entry 5 to 1.
        return c + 2 > n ? c % 2 : c + 2;
    case UIKey::Up:
        // From the top row the cursor wraps to the bottom: with n = 5, entry 0 goes to 4 and entry
        // 1 to 5.
        if (c - 2 >= 0) {
            return c - 2;
        }
        // The last entry of the same column.
        return n % 2 == c % 2 ? n : n - 1;
    case UIKey::Left:
    case UIKey::Right:
        // With two columns both keys mean a change of column. min keeps the cursor in place on a
        // last entry without a right neighbour: with n = 4, entry 4 would give 5 and stays 4.
        return std::min(c % 2 == 0 ? c + 1 : c - 1, n);
    default:
        return c;
    }
}

// index must lie in 0..7. {5, 6, 7, 0, ...} with index 1 becomes {5, 7, 0, 0, ...}; index 7 copies
// nothing and just clears the last slot.
void takeOffEquipment(std::array<std::int32_t, 8>& slots, std::int32_t index) {
    // The target begins before the source, so std::copy may work on these overlapping ranges.
    std::copy(slots.begin() + index + 1, slots.end(), slots.begin() + index);
    slots.back() = 0;
}

EquipMenu::EquipMenu(MenuPanel& owner)
    : MenuSubState(owner), backgroundImage_(file(u"data/menu/equip/menu_equip.png")),
      listFrameImage_(file(u"data/menu/equip/menu_equip_frame1.png")),
      seraFrameImage_(file(u"data/menu/equip/menu_equip_frame_sera.png")),
      sakiFrameImage_(file(u"data/menu/equip/menu_equip_frame_saki.png")),
      cursorImage_(file(u"data/menu/equip/menu_equip_cursor.png")),
      faceCursorImage_(file(u"data/menu/equip/menu_equip_cursor_face.png")) {
    // Builds the texts for the first draw. It reads the scene and both heroines, so the owner must
    // already have them.
    refresh();
}

// The reference is to the scene's own heroine, so a write through it changes her equipment at
// once.
PlayerCharacter& EquipMenu::chosen() const {
    const GameScene& scene = *panel->scene;
    return editSera ? static_cast<PlayerCharacter&>(*scene.getSera()) : *scene.getSaki();
}

// Rebuilds what depends on the heroine, her equipment or the inventory. refreshDescription comes
// last because it reads the candidates collected here.
void EquipMenu::refresh() {
    const GameScene& scene = *panel->scene;
    const PlayerCharacter& heroine = chosen();
    filledSlots = 0;
    for (std::size_t i = 0; i < slotImages_.size(); ++i) {
        const std::int32_t id = heroine.equipment[i];
        slotImages_[i] = id == 0 ? nullptr : text(ItemTable::getName(id), panel->smallFont, white);
        if (id != 0) {
            // Ends as the index of the last used slot plus one, so a gap before that slot counts
            // as filled.
            filledSlots = static_cast<std::int32_t>(i) + 1;
        }
    }
    // The slot behind the last used one is marked as the place to add a piece. With all eight in
    // use there is none, and the index would lie outside the array.
    if (filledSlots < 8) {
        slotImages_[static_cast<std::size_t>(filledSlots)] = text(u"+", panel->smallFont, grey);
    }
    candidateIds.clear();
    for (std::int32_t id = firstEquipmentId; id <= lastEquipmentId; ++id) {
        // A piece worn by either heroine is left out, so the list cannot give one id to both.
        if (scene.inventory.count(id) > 0 && !scene.getSera()->isEquipped(id) &&
            !scene.getSaki()->isEquipped(id)) {
            candidateIds.push_back(id);
        }
    }
    const auto candidates = static_cast<std::int32_t>(candidateIds.size());
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(listImages_.size()); ++j) {
        auto& image = listImages_[static_cast<std::size_t>(j)];
        if (j < candidates) {
            image =
                text(ItemTable::getName(candidateIds[static_cast<std::size_t>(j)]), panel->smallFont, white);
        } else {
            // With 3 candidates, entry 3 is the one that takes a piece off, and the entries behind
            // it stay blank.
            image = j == candidates ? text(u"はずす", panel->smallFont, grey) : nullptr;
        }
    }
    refreshDescription();
}

// id stays 0, and the description empty, while the heroine level has focus, on an empty slot and
// on the take-off entry.
void EquipMenu::refreshDescription() {
    descriptionLines_.clear();
    std::int32_t id = 0;
    if (focus == slot) {
        id = chosen().equipment[static_cast<std::size_t>(slotCursor)];
    } else if (focus == list && listCursor < static_cast<std::int32_t>(candidateIds.size())) {
        id = candidateIds[static_cast<std::size_t>(listCursor)];
    }
    if (id == 0) {
        return;
    }
    for (const vx::WString& line : ItemTable::getDescription(id)) {
        descriptionLines_.push_back(text(line, panel->textFont, white));
    }
}

void EquipMenu::update(const MenuKeys& keys) {
    if (runDelays()) {
        return;
    }
    switch (focus) {
    case heroine:
        updateHeroine(keys);
        break;
    case slot:
        updateSlot(keys);
        break;
    default:
        updateList(keys);
        break;
    }
}

void EquipMenu::updateHeroine(const MenuKeys& keys) {
    if (keys.isPressed(UIKey::Down) || keys.isPressed(UIKey::Up)) {
        editSera = !editSera;
        refresh();
        playMenuSound(MenuSound::cursor);
    } else if (keys.isPressed(UIKey::Cancel)) {
        handBack();
    } else if (keys.isPressed(UIKey::Decide)) {
        // focus has to change before refresh, since the description is picked by it.
        focus = slot;
        slotCursor = 0;
        refresh();
        playMenuSound(MenuSound::enter);
    }
}

void EquipMenu::updateSlot(const MenuKeys& keys) {
    // The used slots plus the one marked for adding. 3 used slots give 4 choices, 0..3, and Up
    // from 0 goes to min(3, 7) = 3; with 8 used there are 8 choices and Up from 0 goes to 7.
    const std::int32_t selectable = std::min(filledSlots + 1, 8);
    if (keys.isPressed(UIKey::Down)) {
        slotCursor = slotCursor + 1 == selectable ? 0 : slotCursor + 1;
        refreshDescription();
        playMenuSound(MenuSound::cursor);
    } else if (keys.isPressed(UIKey::Up)) {
        slotCursor = slotCursor == 0 ? std::min(filledSlots, 7) : slotCursor - 1;
        refreshDescription();
        playMenuSound(MenuSound::cursor);
    } else if (keys.isPressed(UIKey::Cancel)) {
        focus = heroine;
        slotCursor = 0;
        refresh();
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Decide)) {
        focus = list;
        listCursor = 0;
        refresh();
        playMenuSound(MenuSound::enter);
    }
}

void EquipMenu::updateList(const MenuKeys& keys) {
    // The take-off entry sits right behind the candidates, so the list has at least one entry even
    // when nothing can be put on.
    const auto last = static_cast<std::int32_t>(candidateIds.size());
    // The first pressed direction in this order wins and ends the update, so Cancel or Decide
    // pressed along with it has no effect.
    for (UIKey key : {UIKey::Down, UIKey::Up, UIKey::Left, UIKey::Right}) {
        if (keys.isPressed(key)) {
            listCursor = moveEquipListCursor(listCursor, last, key);
            refreshDescription();
            playMenuSound(MenuSound::cursor);
            return;
        }
    }
    if (keys.isPressed(UIKey::Cancel)) {
        focus = slot;
        listCursor = 0;
        refresh();
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Decide)) {
        decideList();
    }
}

// Changes the equipment and leaves the inventory alone. A replaced piece is offered again by
// refresh once neither heroine wears it.
void EquipMenu::decideList() {
    PlayerCharacter& heroine = chosen();
    if (listCursor == static_cast<std::int32_t>(candidateIds.size())) {
        // On the slot marked for adding this moves nothing but zeros, so the equipment stays as it
        // was.
        takeOffEquipment(heroine.equipment, slotCursor);
    } else {
        heroine.equipment[static_cast<std::size_t>(slotCursor)] =
            candidateIds[static_cast<std::size_t>(listCursor)];
    }
    focus = slot;
    slotCursor = 0;
    listCursor = 0;
    refresh();
    playMenuSound(MenuSound::enter);
}

void EquipMenu::draw(vx::game::Graphics2D& graphics) {
    if (!active) {
        return;
    }
    // Lives to the end of the method, so the whole menu is drawn under the same fade.
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    const GameScene& scene = *panel->scene;
    graphics.drawImage(backgroundImage_, false, 0.0f, 0.0f);
    centred(graphics, scene.getSera()->getHeroineImage(2), 78, 176);
    centred(graphics, scene.getSaki()->getHeroineImage(2), 78, 326);
    centred(graphics, faceCursorImage_, 78, editSera ? 176 : 326);
    for (std::int32_t i = 0; i < 8; ++i) {
        centred(graphics, slotImages_[static_cast<std::size_t>(i)], 240, 143 + 30 * i);
    }
    graphics.drawImage(editSera ? seraFrameImage_ : sakiFrameImage_, false, 160.0f, 128.0f);
    // The slot cursor stays visible while the list has focus and marks the slot the choice will go
    // to.
    if (focus != heroine) {
        centred(graphics, cursorImage_, 240, 143 + 30 * slotCursor);
    }
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(listImages_.size()); ++j) {
        centred(graphics, listImages_[static_cast<std::size_t>(j)], listX(j), listY(j));
    }
    graphics.drawImage(listFrameImage_, false, 384.0f, 98.0f);
    if (focus == list) {
        centred(graphics, cursorImage_, listX(listCursor), listY(listCursor));
    }
    for (std::size_t j = 0; j < descriptionLines_.size(); ++j) {
        graphics.drawImage(descriptionLines_[j], false, 50.0f, 440.0f + 30.0f * static_cast<float>(j));
    }
}

} // namespace tesk
