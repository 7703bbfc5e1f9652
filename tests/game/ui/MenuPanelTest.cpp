// The in-game menu over a real scene, driven frame by frame with scripted keys: the opening and
// closing fades without input, the main menu's cursor and entries, the hand-over to a sub-menu and
// back, the status texts, and the title-back question.
#include "game/ui/MenuPanel.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/Window.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/ui/ConfigPanel.h"
#include "game/ui/TitleBackPanel.h"
#include "tests/game/ui/MenuTestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesk {
namespace {

using test::SceneHarness;

using test::cancelSound;
using test::cursorSound;
using test::enterSound;
using test::idle;
using test::joinsTheWindow;
using test::press;
using test::takeSounds;

// A menu past its opening fade.
struct OpenMenu {
    // The harness must stay declared before the menu: members are built in this order and
    // destroyed in reverse, so the scene exists before the menu is built from it and outlives it.
    SceneHarness harness;
    vx::SharedPtr<MenuPanel> menu = vx::makeShared<MenuPanel>(harness.scene());
    OpenMenu() {
        idle(*menu, MenuPanel::fadeFrames);
        // Drops the opening sound, so that a test sees only the sounds of its own keys.
        takeSounds();
    }
};

TEST(MenuPanel, IgnoresKeysWhileOpeningAndFadesIn) {
    SceneHarness harness;
    // Clears whatever was logged before the panel exists, so the next check sees the constructor's
    // sound alone.
    takeSounds();
    MenuPanel menu(harness.scene());
    EXPECT_EQ(takeSounds(), std::vector{enterSound});
    EXPECT_EQ(MenuPanel::fadeAlpha(menu.openDelay, menu.closeDelay), 0);
    // Keys are pressed on all the opening frames, the last included, since the frame that brings
    // the delay to 0 must still ignore them.
    for (int frame = 0; frame < MenuPanel::fadeFrames; ++frame) {
        menu.step(press({UIKey::Cancel, UIKey::Menu, UIKey::Down}));
    }
    EXPECT_EQ(menu.closeDelay, 0);
    EXPECT_EQ(menu.mainMenu.cursor, 0);
    EXPECT_TRUE(takeSounds().empty());
    // No value means that no fade is running, which is distinct from an alpha of 0.
    EXPECT_EQ(MenuPanel::fadeAlpha(menu.openDelay, menu.closeDelay), std::nullopt);
}

TEST(MenuPanel, FadeTable) {
    struct Row {
        std::int32_t open, close;
        std::optional<int> alpha;
    };
    // Opening alpha is (10 - open) * 255 / 10 and closing alpha is close * 255 / 10, both cut to
    // whole numbers: 9 frames left to open give 25, 9 left to close give 229.
    const Row rows[] = {{10, 0, 0},  {9, 0, 25}, {1, 0, 229}, {0, 10, 255},
                        {0, 9, 229}, {0, 1, 25}, {0, 0, {}}};
    for (const Row& row : rows) {
        EXPECT_EQ(MenuPanel::fadeAlpha(row.open, row.close), row.alpha) << row.open << "/" << row.close;
    }
}

TEST(MenuPanel, MainMenuKeys) {
    struct Row {
        const char* what;
        std::int32_t cursor;
        MenuKeys keys;
        std::int32_t cursorAfter;
        bool closing;
        bool opens; // the sub-menu of the entry after the move
        std::vector<std::string> sounds;
    };
    // The rows with two keys fix the order within one frame: the menu key comes first and stops
    // the cursor from moving, then the cursor moves, then cancel or decide acts on the entry it
    // reached. The cursor wraps over entries 0 to 7.
    const Row rows[] = {
        {"down", 0, press({UIKey::Down}), 1, false, false, {cursorSound}},
        {"down wraps", 7, press({UIKey::Down}), 0, false, false, {cursorSound}},
        {"up wraps", 0, press({UIKey::Up}), 7, false, false, {cursorSound}},
        {"cancel closes", 3, press({UIKey::Cancel}), 3, true, false, {cancelSound}},
        {"down, then cancel in the same frame",
         3,
         press({UIKey::Down, UIKey::Cancel}),
         4,
         true,
         false,
         {cursorSound, cancelSound}},
        {"menu closes the panel", 2, press({UIKey::Menu, UIKey::Down}), 2, true, false, {cancelSound}},
        {"decide opens items", 0, press({UIKey::Decide}), 0, false, true, {enterSound}},
        {"down, then decide acts on the new entry",
         0,
         press({UIKey::Down, UIKey::Decide}),
         1,
         false,
         true,
         {cursorSound, enterSound}},
        {"decide opens the map", 4, press({UIKey::Decide}), 4, false, true, {enterSound}},
        {"the manual entry pushes the manual, which plays its own enter",
         5,
         press({UIKey::Decide}),
         5,
         false,
         false,
         {enterSound}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a new scene and menu, because a row may leave a fade running or a sub-menu
        // open.
        OpenMenu open;
        MenuPanel& menu = *open.menu;
        menu.mainMenu.cursor = row.cursor;
        menu.step(row.keys);
        EXPECT_EQ(menu.mainMenu.cursor, row.cursorAfter);
        EXPECT_EQ(menu.closeDelay, row.closing ? MenuPanel::fadeFrames : 0);
        EXPECT_EQ(takeSounds(), row.sounds);
        if (row.opens) {
            EXPECT_EQ(menu.activeSubMenu(), &menu.subMenu(row.cursorAfter));
            // The main menu gives up input at once, while its close delay still holds the full
            // fade.
            EXPECT_FALSE(menu.mainMenu.active);
            EXPECT_EQ(menu.mainMenu.closeDelay, MenuPanel::fadeFrames);
            // The sub-menu's own update follows in the same frame.
            EXPECT_EQ(menu.subMenu(row.cursorAfter).openDelay, MenuPanel::fadeFrames - 1);
        } else {
            // A pushed panel is not a sub-menu, so the main menu stays active beneath it.
            EXPECT_EQ(menu.activeSubMenu(), nullptr);
            EXPECT_TRUE(menu.mainMenu.active);
        }
    }
}

// Going in, ten frames without input for the sub-menu, the frame of the choice among them; going
// back, the main menu takes input only after the sub-menu's ten-frame fade-out.
TEST(MenuPanel, HandOverToASubMenuAndBack) {
    OpenMenu open;
    MenuPanel& menu = *open.menu;
    menu.mainMenu.cursor = MenuPanel::equipment;
    menu.step(press({UIKey::Decide}));
    MenuSubState& equip = menu.equipMenu;
    // Starts at 1 because the frame of the choice already used one of the ten. The nine frames
    // left must swallow both keys, in the sub-menu and in the main menu.
    for (int frame = 1; frame < MenuPanel::fadeFrames; ++frame) {
        menu.step(press({UIKey::Cancel, UIKey::Down}));
    }
    EXPECT_EQ(equip.closeDelay, 0);
    EXPECT_EQ(menu.mainMenu.cursor, MenuPanel::equipment);
    takeSounds();

    // This is the first frame on which the sub-menu listens. Its cancel starts two fades together,
    // its own way out and the main menu's way in, and leaves the whole panel open.
    menu.step(press({UIKey::Cancel}));
    EXPECT_EQ(takeSounds(), std::vector{cancelSound});
    EXPECT_EQ(equip.closeDelay, MenuPanel::fadeFrames);
    EXPECT_EQ(menu.mainMenu.openDelay, MenuPanel::fadeFrames);
    EXPECT_EQ(menu.closeDelay, 0);
    for (int frame = 0; frame < MenuPanel::fadeFrames; ++frame) {
        // Checked before the step: the sub-menu stays active through all ten frames and is
        // released by the tenth step. Down is pressed throughout and must move neither cursor nor
        // make a sound.
        EXPECT_TRUE(equip.active) << frame;
        menu.step(press({UIKey::Down}));
    }
    EXPECT_FALSE(equip.active);
    EXPECT_TRUE(menu.mainMenu.active);
    EXPECT_EQ(menu.mainMenu.cursor, MenuPanel::equipment);
    EXPECT_TRUE(takeSounds().empty());
    menu.step(press({UIKey::Down}));
    EXPECT_EQ(menu.mainMenu.cursor, MenuPanel::arts);
}

TEST(MenuPanel, MenuKeyInASubMenuFadesTheWholePanelOut) {
    OpenMenu open;
    MenuPanel& menu = *open.menu;
    // The cursor starts at 0, so this opens the item menu.
    menu.step(press({UIKey::Decide}));
    idle(menu, MenuPanel::fadeFrames);
    takeSounds();
    // Both keys would close something. The panel takes the menu key first, so only one cancel
    // sound plays and the item menu never starts its own fade back to the main menu.
    menu.step(press({UIKey::Menu, UIKey::Cancel}));
    EXPECT_EQ(takeSounds(), std::vector{cancelSound});
    EXPECT_EQ(menu.closeDelay, MenuPanel::fadeFrames);
    // Stops one frame short of the end, where the item menu must still be the active one; the main
    // menu does not come back during this fade.
    idle(menu, MenuPanel::fadeFrames - 1);
    EXPECT_EQ(menu.closeDelay, 1);
    EXPECT_TRUE(menu.itemMenu.active);
    EXPECT_EQ(menu.itemMenu.closeDelay, 0);
    EXPECT_FALSE(menu.mainMenu.active);
}

TEST(MenuPanel, SettingsAndTitleEntriesPushTheirPanelsAndKeepTheCursor) {
    OpenMenu open;
    MenuPanel& menu = *open.menu;
    menu.mainMenu.cursor = MenuPanel::settings;
    menu.step(press({UIKey::Decide}));
    EXPECT_TRUE(joinsTheWindow<ConfigPanel>(open.harness));
    EXPECT_TRUE(menu.mainMenu.active);
    EXPECT_EQ(menu.mainMenu.cursor, MenuPanel::settings);
    // Neither the menu nor the settings panel plays a sound here. The enter sound checked below
    // comes from the title question's own constructor.
    EXPECT_TRUE(takeSounds().empty());

    menu.mainMenu.cursor = MenuPanel::toTitle;
    menu.step(press({UIKey::Decide}));
    EXPECT_TRUE(joinsTheWindow<TitleBackPanel>(open.harness));
    EXPECT_EQ(takeSounds(), std::vector{enterSound});
    EXPECT_TRUE(menu.mainMenu.active);
}

TEST(MenuPanel, StatusTextsAsTheMenuOpens) {
    SceneHarness harness;
    GameScene& scene = harness.scene();
    // The values are set before the menu is built, since no step runs before the texts are
    // checked. Hp below zero is shown as 0.
    scene.getSera()->hp = -20;
    scene.getSera()->maxHp = 1000;
    scene.getSaki()->gauge = 35;
    scene.getSaki()->gaugeMax = 120;
    scene.mana = 4321;
    // At 60 frames a second an hour is 216000 frames and a minute 3600. The 59 frames left over
    // are less than a second and are dropped, giving 1:05:09.
    scene.playFrames = 216000 + 5 * 3600 + 9 * 60 + 59;
    MenuPanel menu(scene);
    EXPECT_EQ(menu.mainMenu.seraHp, u"0/1000");
    EXPECT_EQ(menu.mainMenu.sakiSp, u"35/120");
    EXPECT_EQ(menu.mainMenu.mana, u"4321");
    EXPECT_EQ(menu.mainMenu.playTime, u"1:05:09");
    // Hours are neither padded nor wrapped, so they can grow to three digits.
    EXPECT_EQ(menuPlayTimeText(100 * 216000), u"100:00:00");
    EXPECT_EQ(menuPlayTimeText(59), u"0:00:00");
}

TEST(TitleBackPanel, AnswersAndTheirFades) {
    struct Row {
        const char* what;
        MenuKeys keys;
        bool yes;
        std::int32_t closeDelay, leaveDelay;
        std::vector<std::string> sounds;
    };
    // The answer starts on no. Left and right in one frame each switch it, so it ends on no again
    // with two cursor sounds. A move counts before decide in the same frame, and yes starts the
    // leave delay in place of the close delay, with the same cancel sound.
    const Row rows[] = {
        {"decide on no closes", press({UIKey::Decide}), false, 10, 0, {cancelSound}},
        {"left and right cancel out",
         press({UIKey::Left, UIKey::Right}),
         false,
         0,
         0,
         {cursorSound, cursorSound}},
        {"left, then decide leaves",
         press({UIKey::Left, UIKey::Decide}),
         true,
         0,
         10,
         {cursorSound, cancelSound}},
        {"cancel closes", press({UIKey::Cancel}), false, 10, 0, {cancelSound}},
    };
    // One harness serves all rows, because the state under test lives in the panel, which is built
    // anew for each.
    test::SceneHarness harness;
    takeSounds();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TitleBackPanel panel;
        EXPECT_EQ(takeSounds(), std::vector{enterSound});
        // Decide is held back for the whole opening fade; if one press got through, a delay would
        // be running before the row's keys arrive.
        for (int frame = 0; frame < TitleBackPanel::fadeFrames; ++frame) {
            panel.step(press({UIKey::Decide}));
        }
        EXPECT_TRUE(takeSounds().empty());
        panel.step(row.keys);
        EXPECT_EQ(panel.yesSelected(), row.yes);
        EXPECT_EQ(panel.closeDelay(), row.closeDelay);
        EXPECT_EQ(panel.leaveDelay(), row.leaveDelay);
        EXPECT_EQ(takeSounds(), row.sounds);
    }
}

} // namespace
} // namespace tesk
