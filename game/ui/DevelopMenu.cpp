/*
 * Runs the arts development sub-menu as a small state machine. In page mode Left and Right swap
 * heroines, and Decide opens that page's trees; in tree mode the cursor is either on a tree's root
 * icon (selected is null) or on an art. The update path changes tree and selected, then calls
 * refreshInfo, which rebuilds the texts and images that draw later shows unchanged. Tree shape is
 * read from ArtsTable through successors and first prerequisites, and cursor movement and drawing
 * both walk it in the same order, so Up and Down follow the rows on screen.
 */
#include "game/ui/DevelopMenu.h"

#include "engine/game/Graphics2D.h"
#include "engine/game/Image.h"
#include "game/front/FrontEndSound.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/player/Sera.h"
#include "game/scene/GameScene.h"
#include "game/scene/Screen.h"
#include "game/ui/ArtsMenu.h"
#include "game/ui/ConfigPanel.h"
#include "game/ui/MenuImages.h"
#include "game/ui/MenuPanel.h"

#include <algorithm>

namespace tesk {
namespace {

constexpr vx::game::Color treeLineColour = vx::game::Color::fromArgb(255, 16, 9, 100);
constexpr int nodeSize = 32;

// An id the table does not know yields an empty list, so the walks and drawNode treat it as a
// leaf.
std::vector<std::int32_t> successorsOf(const ArtsTable& table, std::int32_t id) {
    const auto info = table.getInfo(id);
    return info ? info->getSuccessors() : std::vector<std::int32_t>{};
}

// 0 for a root.
std::int32_t parentOf(const ArtsTable& table, std::int32_t id) {
    // Only the first prerequisite counts as the parent in the tree; further ones affect whether
    // the art is unlocked, not where the cursor goes. An unknown id also gives 0 and is handled
    // like a root.
    const auto info = table.getInfo(id);
    if (!info) {
        return 0;
    }
    const auto prerequisites = info->getPrerequisites();
    return prerequisites.empty() ? 0 : prerequisites.front().first;
}

bool prerequisitesMet(const ArtsTable& table, const PlayerArtsInfo& art) {
    const auto prerequisites = art.getPrerequisites();
    // An art without prerequisites passes, since all_of is true for an empty range.
    return std::all_of(prerequisites.begin(), prerequisites.end(),
                       [&](const auto& p) { return table.getLevel(p.first) >= p.second; });
}

vx::WString decimal(int value) {
    return vx::WString(toDecimalText(value));
}

// A source cell of a 32 x 32 frame strip centred on (x, y).
void drawFrameCentred(vx::game::Graphics2D& graphics, const vx::SharedPtr<vx::game::Image>& image, int frame,
                      float x, float y) {
    // Frames lie side by side, so frame 2 starts at source x 64; half a cell, 16, is taken off x
    // and y to centre it.
    image->drawRegion(graphics, nodeSize * frame, 0, nodeSize, nodeSize, x - nodeSize / 2, y - nodeSize / 2,
                      false);
}

} // namespace

// The index is not checked: tree must be 0 to 5. The table is static, so the returned reference
// stays valid.
const std::vector<std::int32_t>& developTreeRoots(std::int32_t tree) {
    static const std::array<std::vector<std::int32_t>, 6> roots = {{
        {10, 60},
        {210},
        {410, 440, 470},
        {1010, 1030, 1070},
        {1210, 1270},
        {1410, 1460, 1480, 1500},
    }};
    return roots[static_cast<std::size_t>(tree)];
}

// Climbs until a node has a sibling in the wanted direction, then descends as many levels as it
// climbed. Say P has children A and B, A has a1 and a2, and B has b1: Down from a2 climbs to A,
// steps to B and descends to b1. If B had no children, climbed would still be 1 and the search
// would go on from B.
std::optional<DevelopTarget> findDevelopNeighbour(const ArtsTable& table, std::int32_t id, std::int32_t tree,
                                                  int step) {
    int climbed = 0;
    std::int32_t n = id;
    std::int32_t t = tree;
    // Down the first (or, going up, the last) child as far as the levels climbed allow.
    const auto descend = [&] {
        for (auto children = successorsOf(table, n); climbed > 0 && !children.empty();
             children = successorsOf(table, n)) {
            // Going up, the nearest row of a branch is its last child; going down, it is the
            // first.
            n = step < 0 ? children.back() : children.front();
            --climbed;
        }
    };
    for (;;) {
        const std::int32_t parent = parentOf(table, n);
        const std::vector<std::int32_t> siblings =
            parent != 0 ? successorsOf(table, parent) : developTreeRoots(t);
        const auto at = std::find(siblings.begin(), siblings.end(), n) - siblings.begin();
        // Signed arithmetic matters here: stepping up from the first sibling gives -1, which the
        // range test rejects.
        const auto next = at + step;
        if (next >= 0 && next < static_cast<std::ptrdiff_t>(siblings.size())) {
            n = siblings[static_cast<std::size_t>(next)];
        } else if (parent != 0) {
            n = parent;
            ++climbed;
            continue;
        } else {
            // Past the first or last root of the tree: the page's neighbouring tree.
            if ((step < 0 && t % 3 == 0) || (step > 0 && t % 3 == 2)) {
                // Trees 0 to 2 and 3 to 5 are separate pages, so Up from tree 3 ends the search
                // instead of entering tree 2.
                return std::nullopt;
            }
            // Only the local t changes; the caller learns of the new tree from the result. A root
            // has no parent, so climbed now equals the depth of the starting node.
            t += step;
            const auto& roots = developTreeRoots(t);
            n = step < 0 ? roots.back() : roots.front();
        }
        descend();
        if (climbed == 0) {
            // The result is taken only at the starting depth; with levels left over, the loop goes
            // on from the shallower node.
            return DevelopTarget{n, t};
        }
    }
}

vx::WString developPrerequisiteLine(const vx::WString& knownName, int requiredLevel) {
    vx::WString line = knownName.empty() ? vx::WString(u"？？？                ") : knownName;
    // Two spaces stand in for each character missing from 11, so a 4-character name gets 14 and
    // one of 11 or more gets none. The placeholder for an empty name carries its own padding.
    for (auto length = knownName.size(); !knownName.empty() && length < 11; ++length) {
        line += u"  ";
    }
    return line + u"  Level " + decimal(requiredLevel);
}

DevelopMenu::DevelopMenu(MenuPanel& owner)
    : MenuSubState(owner), baseImage_(menuFile(u"data/menu/menu_development.png")),
      nodeDeveloped_(menuFile(u"data/menu/tree/node1.png")),
      nodeUndeveloped_(menuFile(u"data/menu/tree/node2.png")),
      nodeSelected_(menuFile(u"data/menu/tree/node3.png")), rootImage_(menuFile(u"data/menu/tree/root.png")),
      seraLabel_(menuText(u"Sera", owner.labelFont)), sakiLabel_(menuText(u"Saki", owner.labelFont)),
      seraBigIcon_(menuFile(u"data/menu/sera_icon_big.png")),
      sakiBigIcon_(menuFile(u"data/menu/saki_icon_big.png")),
      prerequisiteHeader_(menuText(u"前提アーツ", owner.textFont)) {
    // Builds manaImage_ before the first draw, which uses it without a check. It reads the scene
    // and fonts through panel, so the owner must have these set before creating this menu.
    refreshInfo();
}

std::int32_t DevelopMenu::selectedId() const {
    return selected ? selected->getId() : 0;
}

// The info texts and images are made only here, so a change to mana, a level, the selection or the
// mode must be followed by this call before it shows.
void DevelopMenu::refreshInfo() {
    const GameScene& scene = *panel->scene;
    const ArtsTable& table = panel->scene->artsTable();
    vx::game::Font* font = panel->textFont;
    manaImage_ = menuText(u"Mana : " + decimal(scene.mana), font);
    infoIcon_ = nullptr;
    infoName.clear();
    infoLines = {};
    // Without a selection the level and cost texts keep their old values; that is harmless because
    // draw calls drawInfo only when an art is selected.
    if (!pageMode && selected) {
        const int level = table.getLevel(selected->getId());
        const ArtsCosts costs = selected->getCosts();
        if (level > 0) {
            levelText = u"Level " + decimal(level);
            // The cost at index level is the price of the next level: an art at level 1 shows
            // costs[1], while costs[0] is the price of developing it. At the maximum there is no
            // next entry to read.
            costText = level < maxArtsLevel
                           ? u"level up cost : " + decimal(costs[static_cast<std::size_t>(level)])
                           : vx::WString(u"level max");
        } else {
            levelText = u"未開発";
            costText = u"develop cost : " + decimal(costs[0]);
        }
        if (prerequisitesMet(table, *selected)) {
            // A non-null icon also tells drawInfo that the lines are a description and not
            // prerequisites.
            infoIcon_ = scene.getSera()->getImage(selected->getIcon());
            infoName = u"-" + selected->getName() + u"-";
            infoLines = splitArtsDescription(selected->getDescription());
        } else {
            infoName = u"？？？";
            const auto prerequisites = selected->getPrerequisites();
            // Stops at the shorter of the two lists, so prerequisites beyond the three lines are
            // not shown.
            for (std::size_t i = 0; i < infoLines.size() && i < prerequisites.size(); ++i) {
                const auto& [id, required] = prerequisites[i];
                const auto info = table.getInfo(id);
                // A prerequisite still at level 0 passes an empty name, which hides it behind the
                // placeholder.
                const vx::WString known = info && table.getLevel(id) > 0 ? info->getName() : vx::WString();
                infoLines[i] = developPrerequisiteLine(known, required);
            }
        }
        levelImage_ = menuText(levelText, font);
        costImage_ = menuText(costText, font);
    }
    infoNameImage_ = infoName.empty() ? nullptr : menuText(infoName, panel->labelFont);
    for (std::size_t i = 0; i < infoLines.size(); ++i) {
        infoLineImages_[i] = infoLines[i].empty() ? nullptr : menuText(infoLines[i], font);
    }
}

void DevelopMenu::moved() {
    refreshInfo();
    playMenuSound(MenuSound::cursor);
}

void DevelopMenu::select(std::int32_t id) {
    selected = panel->scene->artsTable().getInfo(id);
}

void DevelopMenu::update(const MenuKeys& keys) {
    ++frameCounter;
    if (revealTimer > 0) {
        --revealTimer;
    }
    // While a delay runs no key is read, but the node animation and the reveal have already
    // advanced.
    if (runDelays()) {
        return;
    }
    if (pageMode) {
        updatePage(keys);
    } else {
        updateTree(keys);
    }
}

void DevelopMenu::updatePage(const MenuKeys& keys) {
    if (keys.isPressed(UIKey::Left) || keys.isPressed(UIKey::Right)) {
        // With two pages both directions do the same, landing on the page's first tree.
        tree = tree < 3 ? 3 : 0;
        moved();
    }
    if (keys.isPressed(UIKey::Cancel)) {
        handBack();
    } else if (keys.isPressed(UIKey::Decide)) {
        pageMode = false;
        selected = nullptr;
        refreshInfo();
        playMenuSound(MenuSound::enter);
        // Set after this frame's countdown, so the first draw sees the full 60 and a width of 0.
        revealTimer = revealFrames;
    }
}

void DevelopMenu::updateTree(const MenuKeys& keys) {
    if (keys.isPressed(UIKey::Left)) {
        moveAcross(true);
    } else if (keys.isPressed(UIKey::Right)) {
        moveAcross(false);
    } else if (keys.isPressed(UIKey::Up)) {
        moveVertically(-1);
    } else if (keys.isPressed(UIKey::Down)) {
        moveVertically(1);
    }
    // Tested after the movement, so Decide pressed in the same frame as a direction acts on the
    // newly selected art. Cancel keeps tree, and reopening the page returns to the same one.
    if (keys.isPressed(UIKey::Cancel)) {
        pageMode = true;
        selected = nullptr;
        refreshInfo();
        playMenuSound(MenuSound::cancel);
    } else if (keys.isPressed(UIKey::Decide)) {
        develop();
    }
}

void DevelopMenu::moveAcross(bool left) {
    const ArtsTable& table = panel->scene->artsTable();
    if (!selected) {
        if (left) {
            playMenuSound(MenuSound::ng);
            return;
        }
        select(developTreeRoots(tree).front());
    } else if (left) {
        const std::int32_t parent = parentOf(table, selected->getId());
        if (parent != 0) {
            select(parent);
        } else {
            // Left from a root art puts the cursor back on the tree's root icon.
            selected = nullptr;
        }
    } else {
        const auto children = selected->getSuccessors();
        if (children.empty()) {
            playMenuSound(MenuSound::ng);
            return;
        }
        select(children.front());
    }
    moved();
}

void DevelopMenu::moveVertically(int step) {
    if (!selected) {
        // The root icons: the page's other trees.
        if ((step < 0 && tree % 3 == 0) || (step > 0 && tree % 3 == 2)) {
            playMenuSound(MenuSound::ng);
            return;
        }
        tree += step;
        revealTimer = revealFrames;
        moved();
        return;
    }
    const auto target = findDevelopNeighbour(panel->scene->artsTable(), selected->getId(), tree, step);
    if (!target) {
        playMenuSound(MenuSound::ng);
        return;
    }
    select(target->id);
    // The reveal restarts only when the move crosses into another tree; moves within a tree leave
    // it running.
    if (target->tree != tree) {
        tree = target->tree;
        revealTimer = revealFrames;
    }
    moved();
}

void DevelopMenu::develop() {
    // A refused raise changes nothing on display. After a successful one, level, cost and mana are
    // all read again.
    if (!selected || !panel->scene->artsTable().raise(selected->getId(), panel->scene->mana)) {
        playMenuSound(MenuSound::ng);
        return;
    }
    refreshInfo();
    playMenuSound(MenuSound::enter);
}

// Draws a subtree depth first. y is shared by the whole recursion and comes back as the last row
// used, so the next sibling starts below it. With a node at 200 whose first child has two leaves,
// the leaves take 200 and 232 and the second child goes to 264.
void DevelopMenu::drawNode(vx::game::Graphics2D& graphics, std::int32_t id, float x, float& y) {
    const ArtsTable& table = panel->scene->artsTable();
    const auto frame = (frameCounter / 10) % 4;
    const bool developed = table.getInfo(id) && table.getLevel(id) >= 1;
    // The selected look wins over the developed one, so a selected node does not show by its image
    // whether it is developed.
    const auto& image = selectedId() == id ? nodeSelected_ : developed ? nodeDeveloped_ : nodeUndeveloped_;
    drawFrameCentred(graphics, image, frame, x, y);
    const std::vector<std::int32_t> children = successorsOf(table, id);
    if (children.empty()) {
        return;
    }
    // Keeps the node's own row, since y moves on while the children are drawn and each connector
    // must start here.
    const float row = y;
    graphics.fillRect(treeLineColour, x, row - 1.0f, 64.0f, 2.0f);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) {
            y += 32.0f;
        }
        graphics.fillRect(treeLineColour, x + 63.0f, row, 2.0f, y - row);
        graphics.fillRect(treeLineColour, x + 64.0f, y - 1.0f, 64.0f, 2.0f);
        drawNode(graphics, children[i], x + 128.0f, y);
    }
}

// The tree shows from the left over 60 frames, through a narrowed viewport; a reveal of width 0
// (its first frame) draws nothing of it but the root icons.
void DevelopMenu::drawTree(vx::game::Graphics2D& graphics) {
    const platform::gfx::Viewport whole = graphics.viewport();
    // The width grows from 0 at timer 60 through 260 at 30 to 520 at 0.
    const auto revealed = static_cast<std::uint32_t>(std::max((31200 - 520 * revealTimer) / 60, 0));
    const auto inReveal = [&](auto draw) {
        if (revealed == 0) {
            return;
        }
        graphics.setViewport(80, 0, revealed, 600);
        draw();
        // Restores the full viewport, so the root icons and the info area are not clipped.
        graphics.setViewport(whole.x, whole.y, whole.width, whole.height);
    };
    inReveal([&] { drawRootLinks(graphics); });
    for (int i = 0; i < 3; ++i) {
        drawFrameCentred(graphics, rootImage_, (frameCounter / 10) % 4, 80.0f,
                         200.0f + 64.0f * static_cast<float>(i));
    }
    inReveal([&] { drawRoots(graphics); });
}

// From the shown tree's root icon to the first root row.
void DevelopMenu::drawRootLinks(vx::game::Graphics2D& graphics) const {
    const auto shown = static_cast<float>(tree % 3);
    graphics.fillRect(treeLineColour, 80.0f, 199.0f + 64.0f * shown, 64.0f, 2.0f);
    graphics.fillRect(treeLineColour, 143.0f, 200.0f, 2.0f, 64.0f * shown);
}

void DevelopMenu::drawRoots(vx::game::Graphics2D& graphics) {
    float y = 200.0f;
    const auto& roots = developTreeRoots(tree);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (i > 0) {
            // drawNode has left y on the last row of the previous root's subtree, so one more row
            // clears it.
            y += 32.0f;
        }
        graphics.fillRect(treeLineColour, 144.0f, y - 1.0f, 64.0f, 2.0f);
        graphics.fillRect(treeLineColour, 143.0f, 200.0f, 2.0f, y - 200.0f);
        drawNode(graphics, roots[i], 208.0f, y);
    }
}

void DevelopMenu::drawInfo(vx::game::Graphics2D& graphics) {
    // Prerequisite lines start further right to leave room for the header at 180.
    const float lineX = infoIcon_ ? 180.0f : 350.0f;
    if (infoIcon_) {
        infoIcon_->drawStretched(graphics, 62.0f, 458.0f, 158.0f, 554.0f);
    } else if (infoLineImages_[0]) {
        graphics.drawImage(prerequisiteHeader_, false, 180.0f, 470.0f);
    }
    const float lineStep = 25.0f;
    for (std::size_t i = 0; i < infoLineImages_.size(); ++i) {
        drawMenuImage(graphics, infoLineImages_[i], lineX, 470.0f + lineStep * static_cast<float>(i));
    }
    (tree < 3 ? seraBigIcon_ : sakiBigIcon_)->drawStretched(graphics, 62.0f, 458.0f, 158.0f, 554.0f);
    drawMenuImage(graphics, infoNameImage_, 180.0f, 435.0f);
    drawMenuImage(graphics, levelImage_, 220.0f, 550.0f);
    drawMenuImage(graphics, costImage_, 380.0f, 550.0f);
    if (infoNameImage_) {
        graphics.fillRect(menuWhite, 180.0f, 462.0f, static_cast<float>(infoNameImage_->getSize().width),
                          2.0f);
    }
}

void DevelopMenu::draw(vx::game::Graphics2D& graphics) {
    if (!active) {
        return;
    }
    ScopedTint tint(graphics);
    // The fade is set on the outer tint before anything is drawn, so it covers the whole sub-menu;
    // the label scopes inside it change the grey for one label each.
    MenuPanel::applyFade(tint, openDelay, closeDelay);
    graphics.drawImage(baseImage_, false, 0.0f, 0.0f);
    {
        ScopedTint label(graphics);
        label.grey(tree < 3 ? 255 : 128);
        graphics.drawImage(seraLabel_, false, 240.0f, 106.0f);
    }
    {
        ScopedTint label(graphics);
        label.grey(tree < 3 ? 128 : 255);
        graphics.drawImage(sakiLabel_, false, 510.0f, 106.0f);
    }
    graphics.drawImage(manaImage_, false, 600.0f, 180.0f);
    if (pageMode) {
        return;
    }
    drawTree(graphics);
    if (selected) {
        drawInfo(graphics);
    }
}

} // namespace tesk
