/*
 * Runs the screen on which arts are assigned to the heroines' slots. activate() collects the
 * developed arts into one list per heroine, and update() sends the keys to the slot grid or the
 * open list, depending on slotMode. The slot cursor stays where it is while the list is open,
 * since it decides both whose list is shown and which slot a choice fills. After a change of
 * cursor or mode, refreshInfo() rebuilds the info images that draw() then shows, so it must run
 * after the new state is set.
 */
#include "game/ui/ArtsMenu.h"

#include "engine/game/Graphics2D.h"
#include "game/front/FrontEndSound.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"
#include "game/ui/MenuImages.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr std::int32_t listColumns = 7;
// Indexed by slot % 3: slots 1, 2 and 0 stand from top to bottom, which is why moving down goes 1,
// 2, 0 and then wraps to 1.
constexpr float slotRows[3] = {214.0f, 118.0f, 166.0f};

constexpr float exY = 166.0f;

// Slots 0 to 2 form the right column, 48 pixels from the base, and slots 3 to 5 the left one at
// the base itself.
float slotX(std::int32_t slot, float base) {
    return base + 48.0f * static_cast<float>(1 - slot / 3);
}

float listX(std::int32_t cell, float base) {
    return base + static_cast<float>(48 * (cell % listColumns));
}

// Rows and columns both come from the cell number: cell 9 is row 1, column 2, so it lies at y 318
// and 96 pixels right of the list's base.
float listY(std::int32_t cell) {
    return 270.0f + static_cast<float>(48 * (cell / listColumns));
}

} // namespace

const ArtsMenu::ArtsColumns ArtsMenu::seraColumns = {14.0f, 158.0f, 302.0f, 15.0f};
const ArtsMenu::ArtsColumns ArtsMenu::sakiColumns = {422.0f, 567.0f, 711.0f, 422.0f};

std::array<vx::WString, 3> splitArtsDescription(const vx::WString& text) {
    std::array<vx::WString, 3> lines;
    vx::WString rest = text;
    // The line feed is looked for in the whole rest, so a line that ends in one may be longer than
    // 25 characters. Without feeds, 60 characters become lines of 25, 25 and 10. Whatever is left
    // after the third line is dropped, and a short text leaves the later lines empty.
    for (vx::WString& line : lines) {
        if (const std::size_t feed = rest.find(u'\n'); feed != vx::WString::npos) {
            line = rest.substr(0, feed);
            rest.erase(0, feed + 1);
        } else if (rest.size() < 26) {
            line = rest;
            rest.clear();
        } else {
            line = rest.substr(0, 25);
            rest.erase(0, 25);
        }
    }
    return lines;
}

// From left to right the columns are 3-5, 0-2, Sera's EX cell 12, then 9-11, 6-8 and Saki's EX
// cell 13. Sideways moves stop at both ends, while vertical moves wrap within a column of three
// and leave the EX cells alone.
std::int32_t moveArtsSlotCursor(std::int32_t c, UIKey key) {
    switch (key) {
    case UIKey::Down:
        return c >= ArtsMenu::seraExCell ? c : (c % 3 == 2 ? c - 2 : c + 1);
    case UIKey::Up:
        return c >= ArtsMenu::seraExCell ? c : (c % 3 != 0 ? c - 1 : c + 2);
    case UIKey::Left:
        if (c <= 2 || (c >= 6 && c <= 8)) {
            return c + 3;
        }
        if (c >= 9 && c <= 11) {
            return ArtsMenu::seraExCell;
        }
        // The EX icons are level with the middle row, so leaving one sideways lands on a cell with
        // c % 3 == 2: 2 or 11 from Sera's, 8 from Saki's.
        return c == ArtsMenu::seraExCell ? 2 : c == ArtsMenu::sakiExCell ? 8 : c;
    case UIKey::Right:
        if (c <= 2) {
            return ArtsMenu::seraExCell;
        }
        if ((c >= 3 && c <= 5) || (c >= 9 && c <= 11)) {
            return c - 3;
        }
        // Cells 0-5 and 9-11 have returned above, so c <= 8 here means 6 to 8.
        return c <= 8 ? ArtsMenu::sakiExCell : c == ArtsMenu::seraExCell ? 11 : c;
    default:
        return c;
    }
}

std::int32_t moveArtsListCursor(std::int32_t c, std::int32_t n, UIKey key) {
    switch (key) {
    case UIKey::Down:
        // Moves down while a lower row exists, and stops at the empty cell if that row is shorter:
        // with n = 10, cell 5 goes to min(12, 10) = 10.
        return c / listColumns < n / listColumns ? std::min(c + listColumns, n) : c;
    case UIKey::Up:
        return c >= listColumns ? c - listColumns : c;
    case UIKey::Left:
        return c % listColumns != 0 ? c - 1 : c;
    case UIKey::Right:
        return c != n && c % listColumns != listColumns - 1 ? c + 1 : c;
    default:
        return c;
    }
}

ArtsMenu::ArtsMenu(MenuPanel& owner)
    : MenuSubState(owner), seraExArts(owner.scene->artsTable().getInfo(100010)),
      sakiExArts(owner.scene->artsTable().getInfo(101010)), baseImage_(menuFile(u"data/menu/arts.png")),
      overlayImage_(menuFile(u"data/menu/arts_frame.png")),
      cursorImage_(menuFile(u"data/menu/arts_cursor.png")),
      seraBigIcon_(menuFile(u"data/menu/sera_icon_big.png")),
      sakiBigIcon_(menuFile(u"data/menu/saki_icon_big.png")) {}

void ArtsMenu::activate() {
    openDelay = MenuPanel::fadeFrames;
    for (const ArtsTable::Entry& entry : panel->scene->artsTable()) {
        // Level 0 means not developed. An entry without a definition has nothing to show and is
        // left out too.
        if (entry.level > 0 && entry.definition) {
            addArts(entry.definition);
        }
    }
    refreshInfo();
}

void ArtsMenu::addArts(const vx::SharedPtr<PlayerArtsInfo>& info) {
    const int id = info->getId();
    // EX arts have fixed cells of their own and cannot be chosen for a slot, so they stay out of
    // the lists. For the rest, emplace keeps an entry that is already there, so activating the
    // menu again makes no duplicates.
    if (isExArtsId(id)) {
        return;
    }
    (isSakiArtsId(id) ? sakiArts : seraArts).emplace(id, info);
}

// Both heroines must exist in the scene, as the pointers are dereferenced unchecked.
PlayerCharacter& ArtsMenu::heroine() const {
    const GameScene& scene = *panel->scene;
    return onSaki() ? static_cast<PlayerCharacter&>(*scene.getSaki()) : *scene.getSera();
}

vx::SharedPtr<PlayerArtsInfo> ArtsMenu::selectedArt() const {
    if (!slotMode) {
        const ArtsList& arts = list();
        // The cursor may stand one past the last art; that is the empty cell, which decideList()
        // takes as a request to clear the slot.
        if (listCursor >= static_cast<std::int32_t>(arts.size())) {
            return {};
        }
        return std::next(arts.begin(), listCursor)->second;
    }
    if (cursor == seraExCell) {
        return seraExArts;
    }
    if (cursor == sakiExCell) {
        return sakiExArts;
    }
    // Cells 6 to 11 are Saki's slots 0 to 5, so cell 8 reads her slot 2.
    return heroine().getArts(cursor % 6);
}

void ArtsMenu::refreshInfo() {
    const vx::SharedPtr<PlayerArtsInfo> art = selectedArt();
    // On an empty slot or cell the info area keeps showing the art found last.
    if (!art) {
        return;
    }
    shownArt = art;
    infoIcon_ = panel->scene->getSera()->getImage(art->getIcon());
    // Appended rather than "-" + name: GCC 12 warns falsely (-Wrestrict) on a literal before a string.
    vx::WString name(u"-");
    name += art->getName();
    name += u"-";
    infoName_ = menuText(name, panel->labelFont);
    const std::array<vx::WString, 3> lines = splitArtsDescription(art->getDescription());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        infoLines_[i] = menuText(lines[i], panel->textFont);
    }
}

void ArtsMenu::moved() {
    refreshInfo();
    playMenuSound(MenuSound::cursor);
}

void ArtsMenu::update(const MenuKeys& keys) {
    if (runDelays()) {
        return;
    }
    if (slotMode) {
        updateSlots(keys);
    } else {
        updateList(keys);
    }
}

void ArtsMenu::updateSlots(const MenuKeys& keys) {
    const bool down = keys.isPressed(UIKey::Down);
    // The EX cells have no neighbours above or below, so there the key is ignored without a sound.
    if ((down || keys.isPressed(UIKey::Up)) && cursor < seraExCell) {
        cursor = moveArtsSlotCursor(cursor, down ? UIKey::Down : UIKey::Up);
        moved();
    }
    const bool left = keys.isPressed(UIKey::Left);
    if (left || keys.isPressed(UIKey::Right)) {
        cursor = moveArtsSlotCursor(cursor, left ? UIKey::Left : UIKey::Right);
        moved();
    }
    if (keys.isPressed(UIKey::Cancel)) {
        handBack();
    } else if (keys.isPressed(UIKey::Decide)) {
        // EX arts are fixed, so Decide on them is refused.
        if (cursor >= seraExCell) {
            playMenuSound(MenuSound::ng);
            return;
        }
        slotMode = false;
        listCursor = 0;
        refreshInfo();
        playMenuSound(MenuSound::enter);
    }
}

void ArtsMenu::updateList(const MenuKeys& keys) {
    // n is also the number of the empty cell; with no arts developed it is 0 and the empty cell is
    // the whole list.
    const auto n = static_cast<std::int32_t>(list().size());
    const bool down = keys.isPressed(UIKey::Down);
    if (down || keys.isPressed(UIKey::Up)) {
        listCursor = moveArtsListCursor(listCursor, n, down ? UIKey::Down : UIKey::Up);
        moved();
    }
    const bool left = keys.isPressed(UIKey::Left);
    if (left || keys.isPressed(UIKey::Right)) {
        listCursor = moveArtsListCursor(listCursor, n, left ? UIKey::Left : UIKey::Right);
        moved();
    }
    if (keys.isPressed(UIKey::Cancel)) {
        slotMode = true;
        refreshInfo();
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Decide)) {
        decideList();
    }
}

void ArtsMenu::decideList() {
    PlayerCharacter& who = heroine();
    const std::int32_t slot = cursor % 6;
    // Must be read before slotMode is set back, since selectedArt() would then return the art in
    // the slot instead of the one chosen from the list.
    const vx::SharedPtr<PlayerArtsInfo> art = selectedArt();
    if (!art) {
        who.setArts(slot, {});
    } else if (const std::int32_t held = who.findArtsSlot(art->getId()); held != slot) {
        // An art already in another slot changes places with this slot's art, so it never sits in
        // two. With A in slot 1 and B in slot 4, choosing B for slot 1 first puts A into slot 4
        // and then B into slot 1; the reverse order would lose A. A negative result means no slot
        // holds the art, and choosing the one already here changes nothing.
        if (held >= 0) {
            who.setArts(held, who.getArts(slot));
        }
        who.setArts(slot, art);
    }
    slotMode = true;
    refreshInfo();
    playMenuSound(MenuSound::enter);
}

void ArtsMenu::drawHeroine(vx::game::Graphics2D& graphics, const PlayerCharacter& who, const ArtsList& arts,
                           const vx::SharedPtr<PlayerArtsInfo>& exArts, const ArtsColumns& at) const {
    graphics.drawImage(who.getHeroineImage(2), false, at.portrait, 118.0f);
    for (std::int32_t i = 0; i < PlayerCharacter::artsSlotCount; ++i) {
        graphics.drawImage(who.getArtsIcon(i), false, slotX(i, at.slots), slotRows[i % 3]);
    }
    if (exArts) {
        graphics.drawImage(who.getImage(exArts->getIcon()), false, at.ex, exY);
    }
    // Cells are numbered in the map's id order, the same order selectedArt() counts in, so the
    // icon under the cursor is the art that gets chosen.
    std::int32_t k = 0;
    for (const auto& entry : arts) {
        graphics.drawImage(who.getImage(entry.second->getIcon()), false, listX(k, at.list), listY(k));
        ++k;
    }
}

void ArtsMenu::drawCursor(vx::game::Graphics2D& graphics) const {
    // One pixel up and left of the icon it marks.
    const ArtsColumns& at = onSaki() ? sakiColumns : seraColumns;
    if (cursor >= seraExCell) {
        graphics.drawImage(cursorImage_, false, at.ex - 1.0f, exY - 1.0f);
    } else {
        const std::int32_t s = cursor % 6;
        graphics.drawImage(cursorImage_, false, slotX(s, at.slots) - 1.0f, slotRows[s % 3] - 1.0f);
    }
    // With the list open both marks are drawn, so the slot being filled stays visible.
    if (!slotMode) {
        graphics.drawImage(cursorImage_, false, listX(listCursor, at.list) - 1.0f, listY(listCursor) - 1.0f);
    }
}

void ArtsMenu::draw(vx::game::Graphics2D& graphics) {
    if (!active) {
        return;
    }
    ScopedTint tint(graphics);
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    graphics.drawImage(baseImage_, false, 0.0f, 0.0f);
    const GameScene& scene = *panel->scene;
    drawHeroine(graphics, *scene.getSera(), seraArts, seraExArts, seraColumns);
    drawHeroine(graphics, *scene.getSaki(), sakiArts, sakiExArts, sakiColumns);
    if (infoIcon_) {
        infoIcon_->drawStretched(graphics, 62.0f, 458.0f, 158.0f, 554.0f);
    }
    (onSaki() ? sakiBigIcon_ : seraBigIcon_)->drawStretched(graphics, 62.0f, 458.0f, 158.0f, 554.0f);
    if (infoName_) {
        graphics.drawImage(infoName_, false, 180.0f, 440.0f);
        graphics.fillRect(menuWhite, 180.0f, 472.0f, static_cast<float>(infoName_->getSize().width), 2.0f);
    }
    for (std::size_t i = 0; i < infoLines_.size(); ++i) {
        drawMenuImage(graphics, infoLines_[i], 180.0f, 485.0f + 28.0f * static_cast<float>(i));
    }
    // The overlay goes over the icons and texts, and the cursor over the overlay, so the frame
    // cannot hide it.
    graphics.drawImage(overlayImage_, false, 0.0f, 0.0f);
    drawCursor(graphics);
}

} // namespace tesk
