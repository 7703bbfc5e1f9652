#pragma once
// The arts assignment sub-menu: both heroines' six arts slots side by side with their EX arts;
// Decide on a slot opens the list of that heroine's developed arts, whose choice fills the slot
// (swapping with the slot that held it before) or, on the empty last cell, clears it.
#include "game/ui/MenuKeys.h"
#include "game/ui/MenuSubState.h"

#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"

#include <array>
#include <cstdint>
#include <map>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

class PlayerArtsInfo;
class PlayerCharacter;

// A description cut into three lines: at a line feed, else the whole rest when shorter than 26
// characters, else its first 25.
std::array<vx::WString, 3> splitArtsDescription(const vx::WString& text);
// The slot cell after a key: 0..5 Sera's slots, 6..11 Saki's, 12 and 13 their EX arts.
std::int32_t moveArtsSlotCursor(std::int32_t cursor, UIKey key);
// The list cell after a key, over arts 0..n-1 and the empty cell n, seven to a row.
std::int32_t moveArtsListCursor(std::int32_t cursor, std::int32_t n, UIKey key);

class ArtsMenu : public MenuSubState {
public:
    static constexpr std::int32_t seraExCell = 12;
    static constexpr std::int32_t sakiExCell = 13;
    using ArtsList = std::map<std::int32_t, vx::SharedPtr<PlayerArtsInfo>>;

    explicit ArtsMenu(MenuPanel& owner);
    // Called by the main menu as it hands over: the fade-in and the developed arts.
    void activate();
    void addArts(const vx::SharedPtr<PlayerArtsInfo>& info);
    void refreshInfo();
    void update(const MenuKeys& keys);
    void draw(vx::game::Graphics2D& graphics);

    bool onSaki() const { return (cursor >= 6 && cursor <= 11) || cursor == sakiExCell; }
    PlayerCharacter& heroine() const;
    const ArtsList& list() const { return onSaki() ? sakiArts : seraArts; }
    // The art under the cursor; empty on an empty slot or the empty list cell.
    vx::SharedPtr<PlayerArtsInfo> selectedArt() const;

    bool slotMode = true;
    std::int32_t cursor = 4;
    std::int32_t listCursor = 0;
    ArtsList seraArts, sakiArts;
    vx::SharedPtr<PlayerArtsInfo> seraExArts, sakiExArts;
    // The art the info area shows; empty until one was found.
    vx::SharedPtr<PlayerArtsInfo> shownArt;

private:
    // Left edges of one heroine's portrait, slot icons, EX icon and list.
    struct ArtsColumns {
        float portrait, slots, ex, list;
    };
    static const ArtsColumns seraColumns, sakiColumns;

    void updateSlots(const MenuKeys& keys);
    void updateList(const MenuKeys& keys);
    void decideList();
    void moved();
    void drawHeroine(vx::game::Graphics2D& graphics, const PlayerCharacter& who, const ArtsList& arts,
                     const vx::SharedPtr<PlayerArtsInfo>& exArts, const ArtsColumns& at) const;
    void drawCursor(vx::game::Graphics2D& graphics) const;

    vx::SharedPtr<vx::game::Image> baseImage_, overlayImage_, cursorImage_, seraBigIcon_, sakiBigIcon_;
    vx::SharedPtr<vx::game::Image> infoIcon_, infoName_;
    std::array<vx::SharedPtr<vx::game::Image>, 3> infoLines_;
};

} // namespace tesk
