#pragma once
// The arts development sub-menu: each heroine's arts as three trees of nodes, revealed from left
// to right; Decide on a node spends mana to develop the art or raise its level.
#include "game/ui/MenuKeys.h"
#include "game/ui/MenuSubState.h"

#include "engine/core/SharedPtr.h"
#include "engine/core/WString.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vx::game {
class Graphics2D;
class Image;
} // namespace vx::game

namespace tesk {

class ArtsTable;
class PlayerArtsInfo;

// The root arts of trees 0..5; 0..2 are Sera's page, 3..5 Saki's.
const std::vector<std::int32_t>& developTreeRoots(std::int32_t tree);

// The node drawn above (step -1) or below (+1) the selected one at the same depth, searching the
// trees of the page; empty when there is none.
struct DevelopTarget {
    std::int32_t id, tree;
    bool operator==(const DevelopTarget&) const = default;
};
std::optional<DevelopTarget> findDevelopNeighbour(const ArtsTable& table, std::int32_t id, std::int32_t tree,
                                                  int step);

// One line of an unmet art's prerequisites: the name padded, or "？？？" when it is undeveloped.
vx::WString developPrerequisiteLine(const vx::WString& knownName, int requiredLevel);

class DevelopMenu : public MenuSubState {
public:
    static constexpr std::int32_t revealFrames = 60;

    explicit DevelopMenu(MenuPanel& owner);
    void refreshInfo();
    void update(const MenuKeys& keys);
    void draw(vx::game::Graphics2D& graphics);

    std::int32_t selectedId() const;

    bool pageMode = true;
    std::int32_t tree = 0;
    vx::SharedPtr<PlayerArtsInfo> selected;
    std::int32_t revealTimer = 0;
    std::int32_t frameCounter = 0;
    // What the info area shows, as text.
    vx::WString infoName, levelText, costText;
    std::array<vx::WString, 3> infoLines;

private:
    void updatePage(const MenuKeys& keys);
    void updateTree(const MenuKeys& keys);
    void moveAcross(bool left);
    void moveVertically(int step);
    void develop();
    void moved();
    void select(std::int32_t id);
    void drawTree(vx::game::Graphics2D& graphics);
    void drawRootLinks(vx::game::Graphics2D& graphics) const;
    void drawRoots(vx::game::Graphics2D& graphics);
    void drawNode(vx::game::Graphics2D& graphics, std::int32_t id, float x, float& y);
    void drawInfo(vx::game::Graphics2D& graphics);

    vx::SharedPtr<vx::game::Image> baseImage_, nodeDeveloped_, nodeUndeveloped_, nodeSelected_, rootImage_;
    vx::SharedPtr<vx::game::Image> seraLabel_, sakiLabel_, seraBigIcon_, sakiBigIcon_, prerequisiteHeader_;
    vx::SharedPtr<vx::game::Image> manaImage_, infoIcon_, infoNameImage_, levelImage_, costImage_;
    std::array<vx::SharedPtr<vx::game::Image>, 3> infoLineImages_;
};

} // namespace tesk
