#pragma once
// The equipment sub-menu: choose a heroine, one of her eight slots, then a held piece that nobody
// wears or "はずす" to take the slot's piece off; the slots behind close up.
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

class PlayerCharacter;

// The list cursor after a key, over entries 0..last laid out in two columns.
std::int32_t moveEquipListCursor(std::int32_t cursor, std::int32_t last, UIKey key);
// Takes slot index off: the slots behind move up and the last becomes empty.
void takeOffEquipment(std::array<std::int32_t, 8>& slots, std::int32_t index);

class EquipMenu : public MenuSubState {
public:
    enum Focus : std::int32_t { heroine, slot, list };

    explicit EquipMenu(MenuPanel& owner);
    void update(const MenuKeys& keys);
    void draw(vx::game::Graphics2D& graphics);
    void refresh();
    void refreshDescription();

    PlayerCharacter& chosen() const;

    std::vector<std::int32_t> candidateIds;
    std::int32_t focus = heroine;
    bool editSera = true;
    std::int32_t slotCursor = 0;
    std::int32_t listCursor = 0;
    std::int32_t filledSlots = 0;

private:
    void updateHeroine(const MenuKeys& keys);
    void updateSlot(const MenuKeys& keys);
    void updateList(const MenuKeys& keys);
    void decideList();

    vx::SharedPtr<vx::game::Image> backgroundImage_, listFrameImage_, seraFrameImage_, sakiFrameImage_;
    vx::SharedPtr<vx::game::Image> cursorImage_, faceCursorImage_;
    std::vector<vx::SharedPtr<vx::game::Image>> descriptionLines_;
    std::array<vx::SharedPtr<vx::game::Image>, 8> slotImages_;
    std::array<vx::SharedPtr<vx::game::Image>, 20> listImages_;
};

} // namespace tesk
