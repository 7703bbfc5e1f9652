// The arts development sub-menu over a real scene: the search for the node above and below across
// the page's trees, developing and raising with mana and their refusals, the info texts of an art
// whose prerequisites are unmet, and the page switch.
#include "game/ui/DevelopMenu.h"
#include "engine/game/GraphicDevice.h"
#include "engine/game/GraphicManager.h"
#include "game/player/ArtsTable.h"
#include "game/player/PlayerArtsInfo.h"
#include "game/ui/ConfigPanel.h"
#include "tests/game/ui/DrawnQuads.h"
#include "tests/game/ui/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tesk {
namespace {

using test::cursorSound;
using test::enterSound;
using test::ngSound;
using test::OpenSubMenu;
using test::press;
using test::takeSounds;

TEST(DevelopMenu, NeighbourAboveAndBelow) {
    const ArtsTable table;
    struct Row {
        std::int32_t id, tree;
        int step;
        std::optional<DevelopTarget> to;
    };
    const Row rows[] = {
        {40, 0, -1, DevelopTarget{20, 0}},
        {50, 0, -1, DevelopTarget{30, 0}},
        {30, 0, 1, DevelopTarget{50, 0}},
        {70, 0, 1, DevelopTarget{80, 0}},
        {60, 0, -1, DevelopTarget{10, 0}},
        // Into the next tree, one level down below root 210.
        {90, 0, 1, DevelopTarget{220, 1}},
        // Depth 2: 70, 80 and 90 cannot reach it.
        {50, 0, 1, DevelopTarget{230, 1}},
        {10, 0, -1, std::nullopt},
        {480, 2, 1, std::nullopt},
        {1510, 5, 1, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(findDevelopNeighbour(table, row.id, row.tree, row.step), row.to)
            << row.id << " step " << row.step;
    }
}

TEST(DevelopMenu, PrerequisiteLines) {
    EXPECT_EQ(developPrerequisiteLine(u"", 2), u"？？？                  Level 2");
    EXPECT_EQ(developPrerequisiteLine(u"ABCDEFGHI", 1), u"ABCDEFGHI" + vx::WString(4, u' ') + u"  Level 1");
    EXPECT_EQ(developPrerequisiteLine(vx::WString(12, u'x'), 3), vx::WString(12, u'x') + u"  Level 3");
}

// Tree mode of Sera's first tree with every art undeveloped.
struct DevelopScreen : OpenSubMenu {
    explicit DevelopScreen(std::int32_t mana)
        : OpenSubMenu(MenuPanel::development,
                      [mana](GameScene& scene) {
                          for (ArtsTable::Entry& entry : scene.artsTable()) {
                              entry.level = 0;
                          }
                          scene.mana = mana;
                      }),
          develop(menu->developMenu), table(harness.scene().artsTable()) {
        step(press({UIKey::Decide}));
        takeSounds();
    }
    void choose(std::int32_t id) {
        develop.selected = table.getInfo(id);
        develop.refreshInfo();
    }

    DevelopMenu& develop;
    ArtsTable& table;
};

TEST(DevelopMenu, DevelopingAndRaisingSpendMana) {
    const std::int32_t first = ArtsTable().getInfo(10)->getCosts()[0];
    const std::int32_t second = ArtsTable().getInfo(10)->getCosts()[1];
    DevelopScreen open(first + second);
    EXPECT_FALSE(open.develop.pageMode);
    EXPECT_EQ(open.develop.revealTimer, DevelopMenu::revealFrames);
    // On the root icon nothing can be developed.
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    open.step(press({UIKey::Right}));
    EXPECT_EQ(open.develop.selectedId(), 10);
    EXPECT_EQ(open.develop.levelText, u"未開発");
    EXPECT_EQ(open.develop.costText, u"develop cost : " + vx::WString(toDecimalText(first)));
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(open.table.getLevel(10), 1);
    EXPECT_EQ(open.harness.scene().mana, second);
    EXPECT_EQ(open.develop.levelText, u"Level 1");
    // Mana exactly the price: raised, none left.
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(open.table.getLevel(10), 2);
    EXPECT_EQ(open.harness.scene().mana, 0);
    EXPECT_EQ(takeSounds(), (std::vector{cursorSound, enterSound, enterSound}));
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(open.table.getLevel(10), 2);
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
}

TEST(DevelopMenu, TheTopLevelAndUnmetPrerequisitesAreRefused) {
    DevelopScreen open(1000000);
    open.table.find(10)->level = maxArtsLevel;
    open.choose(10);
    EXPECT_EQ(open.develop.costText, u"level max");
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    EXPECT_EQ(open.harness.scene().mana, 1000000);

    // 40 needs 10 at level 2 and 20 at level 1; 20 is undeveloped.
    open.choose(40);
    EXPECT_EQ(open.develop.infoName, u"？？？");
    EXPECT_EQ(open.develop.infoLines[1], developPrerequisiteLine(u"", 1));
    EXPECT_EQ(open.develop.infoLines[0], developPrerequisiteLine(open.table.getInfo(10)->getName(), 2));
    open.step(press({UIKey::Decide}));
    EXPECT_EQ(open.table.getLevel(40), 0);
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
}

// The tree opens from the left: nothing of it in the frame the reveal starts, 8 pixels of it in the
// next; the root icons show throughout.
TEST(DevelopMenu, TheRevealShowsNoTreeInItsFirstFrame) {
    DevelopScreen open(0);
    ASSERT_EQ(open.develop.revealTimer, DevelopMenu::revealFrames);
    const vx::SharedPtr<vx::game::GraphicDevice> device =
        vx::game::GraphicManager::instance().createGraphicDevice();
    const auto draw = [&] {
        test::GameWorld::instance().loop().recordingDevice()->clearCalls();
        open.develop.draw(device->graphics2D());
        device->graphics2D().flush();
        bool rootIcon = false; // the first one's top-left corner
        for (const test::DeviceDraw& d : test::deviceDraws()) {
            rootIcon = rootIcon || std::any_of(d.vertices.begin(), d.vertices.end(),
                                               [](const auto& v) { return v.x == 63.5f && v.y == 183.5f; });
        }
        EXPECT_TRUE(rootIcon);
        std::vector<std::string> tree;
        for (const std::string& viewport : test::deviceViewports()) {
            if (viewport.starts_with("SetViewport(80, ")) {
                tree.push_back(viewport);
            }
        }
        return tree;
    };
    EXPECT_EQ(draw(), std::vector<std::string>{});
    test::idle(*open.menu, 1);
    // The links to the first root row, then the roots: each through the narrowed viewport.
    EXPECT_EQ(draw(), (std::vector<std::string>{"SetViewport(80, 0, 8, 600)", "SetViewport(80, 0, 8, 600)"}));
}

TEST(DevelopMenu, TreeAndPageMoves) {
    DevelopScreen open(0);
    DevelopMenu& develop = open.develop;
    // Root icons: up from the first tree is refused; down moves to tree 1 and restarts the reveal.
    open.step(press({UIKey::Up}));
    EXPECT_EQ(takeSounds(), std::vector{ngSound});
    open.step(press({UIKey::Down}));
    EXPECT_EQ(develop.tree, 1);
    EXPECT_EQ(develop.revealTimer, DevelopMenu::revealFrames);
    open.step(press({UIKey::Right}));
    open.step(press({UIKey::Right}));
    EXPECT_EQ(develop.selectedId(), 220);
    open.step(press({UIKey::Left}));
    open.step(press({UIKey::Left}));
    EXPECT_EQ(develop.selected, nullptr);
    open.step(press({UIKey::Left}));
    EXPECT_EQ(takeSounds(),
              (std::vector{cursorSound, cursorSound, cursorSound, cursorSound, cursorSound, ngSound}));
    // Back to the page: Left switches to Saki's first tree with nothing selected.
    open.step(press({UIKey::Cancel}));
    EXPECT_TRUE(develop.pageMode);
    open.step(press({UIKey::Left}));
    EXPECT_EQ(develop.tree, 3);
    EXPECT_EQ(develop.selected, nullptr);
}

} // namespace
} // namespace tesk
