// The settings screen driven frame by frame with scripted keys: the row cursor with its wrap and
// hold repeat, the volumes in the record and the sound manager, key and button capture with its
// input guard, the two switches, and the fades in and out.
#include "game/ui/ConfigPanel.h"
#include "engine/game/SoundManager.h"
#include "game/front/GameConfig.h"
#include "tests/game/ui/MenuTestSupport.h"
#include "tests/support/game/GameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesk {
namespace {

using test::cancelSound;
using test::cursorSound;
using test::enterSound;
using test::press;
using test::takeSounds;

// Holds keys without marking them as pressed, which is the state a key has from its second frame
// on. Tests of the hold repeat set the pressed bit themselves for the frame in which the key goes
// down.
MenuKeys held(std::initializer_list<UIKey> keys) {
    return MenuKeys().hold(keys);
}

// A key or button going down in this frame.
MenuKeys keyboardKey(int code) {
    // Only the keyboard field is filled and the pad field keeps its default, so a capture can tell
    // which device answered; padButton does the reverse.
    MenuKeys keys;
    keys.anyPressed = true;
    keys.keyboardKey = code;
    return keys;
}

MenuKeys padButton(int button) {
    MenuKeys keys;
    keys.anyPressed = true;
    keys.padButton = button;
    return keys;
}

// The screen with its cursor moved to a row by single presses.
struct Screen {
    // Members are built in declaration order, so the shared world is obtained before the panel is
    // constructed.
    test::GameWorld& world = test::GameWorld::instance();
    ConfigPanel panel;
    // Each row costs one step, and a step also advances the fade. A test that counts fade frames
    // must therefore start from row 0.
    explicit Screen(std::int32_t row = 0) {
        for (std::int32_t i = 0; i < row; ++i) {
            panel.step(press({UIKey::Down}));
        }
        // Drops the cursor sounds of the walk, so the first takeSounds in a test returns only what
        // that test caused.
        takeSounds();
    }
};

TEST(ConfigPanel, RowCursor) {
    Screen up;
    // A fresh press wraps at both ends: Up from row 0 lands on 13, the last row, and Down from
    // there returns to 0. The hold repeat further down must not wrap.
    up.panel.step(press({UIKey::Up}));
    EXPECT_EQ(up.panel.row(), 13);
    EXPECT_EQ(takeSounds(), std::vector{cursorSound});
    up.panel.step(press({UIKey::Down}));
    EXPECT_EQ(up.panel.row(), 0);

    // Held Down: the press, then the 12th held frame and every 4th after, stopping at the end.
    Screen hold;
    std::vector<int> moves;
    for (int frame = 1; frame <= 60; ++frame) {
        const std::int32_t before = hold.panel.row();
        MenuKeys keys = held({UIKey::Down});
        // Down stays held for all 60 frames but counts as pressed only in the first, so every
        // later move comes from the repeat.
        keys.pressed.set(static_cast<std::size_t>(UIKey::Down), frame == 1);
        hold.panel.step(keys);
        if (hold.panel.row() != before) {
            moves.push_back(frame);
        }
    }
    // Thirteen moves lead from row 0 to row 13: frame 1, then 12, 16 and so on up to 12 + 11 * 4 =
    // 56. Another repeat would fall due in frame 60, so the loop runs that far to show that it
    // neither wraps to row 0 nor plays a sound.
    std::vector<int> expected = {1};
    for (int frame = 12; expected.size() < 13; frame += 4) {
        expected.push_back(frame);
    }
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(hold.panel.row(), 13);
    EXPECT_EQ(takeSounds().size(), 13u);

    // With both directions held they cancel out, even for the fresh press of Down in the first
    // frame. Twenty frames also take in the 12th, 16th and 20th, where a single held key would
    // repeat.
    Screen both;
    for (int frame = 0; frame < 20; ++frame) {
        MenuKeys keys = held({UIKey::Up, UIKey::Down});
        keys.pressed.set(static_cast<std::size_t>(UIKey::Down), frame == 0);
        both.panel.step(keys);
    }
    EXPECT_EQ(both.panel.row(), 0);
    EXPECT_TRUE(takeSounds().empty());
}

TEST(ConfigPanel, VolumesGoToTheRecordAndTheSoundManager) {
    GameConfig& config = GameConfig::instance();
    vx::game::SoundManager& sound = vx::game::SoundManager::instance();
    struct Row {
        const char* what;
        std::int32_t row;
        int before;
        MenuKeys keys;
        int after; // -1: the key is not sideways and changes nothing
    };
    const Row rows[] = {
        {"BGM up", ConfigPanel::bgmRow, 50, press({UIKey::Right}), 60},
        {"BGM stays at 100", ConfigPanel::bgmRow, 100, press({UIKey::Right}), 100},
        {"SE down", ConfigPanel::seRow, 40, press({UIKey::Left}), 30},
        {"voice stays at 0", ConfigPanel::voiceRow, 0, press({UIKey::Left}), 0},
        {"right wins over left", ConfigPanel::voiceRow, 50, press({UIKey::Left, UIKey::Right}), 60},
        {"not sideways with Up held", ConfigPanel::bgmRow, 50, press({UIKey::Right}).hold({UIKey::Up}), -1},
    };
    // Indexed by the row's distance from bgmRow, so the BGM, SE and voice rows must stay adjacent
    // and in this order.
    int GameConfig::*const fields[] = {&GameConfig::bgmVolume, &GameConfig::seVolume,
                                       &GameConfig::voiceMasterVolume};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Screen screen(row.row);
        // A reference into the shared record, so the checks below read what the panel wrote there
        // rather than a copy.
        int& value = config.*fields[row.row - ConfigPanel::bgmRow];
        value = row.before;
        screen.panel.step(row.keys);
        // The row with Up held only has to leave the record alone; its sounds and the sound
        // manager are not checked.
        if (row.after < 0) {
            EXPECT_EQ(value, row.before);
            continue;
        }
        EXPECT_EQ(value, row.after);
        // The cursor sound is expected at the limits too: Right at 100 and Left at 0 change no
        // value but are still heard.
        EXPECT_EQ(takeSounds(), std::vector{cursorSound});
        const float applied = row.row == ConfigPanel::bgmRow  ? sound.bgmVolume()
                              : row.row == ConfigPanel::seRow ? sound.seVolume
                                                              : sound.voiceVolume;
        // The record keeps percentages and the sound manager factors, so 60 in the record must
        // arrive as 0.6.
        EXPECT_FLOAT_EQ(applied, static_cast<float>(row.after) * 0.01f);
    }
    // The sound manager is a singleton that outlives this test, so later tests would otherwise run
    // with the last volumes set here.
    sound.setBgmVolume(1.0f);
    sound.seVolume = 1.0f;
    sound.voiceVolume = 1.0f;
}

// Searches the key names for the lowest code from 1 to 255 that has none, so the test does not
// depend on which codes are named. It returns 0 if all of them are.
int unnamedScanCode() {
    const GameConfig& config = GameConfig::instance();
    for (int code = 1; code < 256; ++code) {
        if (!config.keyNames.contains(static_cast<std::uint8_t>(code))) {
            return code;
        }
    }
    return 0;
}

TEST(ConfigPanel, CapturesAKeyOrButtonForTheRow) {
    GameConfig& config = GameConfig::instance();
    // The expected sound doubles as the verdict: enterSound means the capture accepted the answer,
    // cancelSound that it came from the wrong device.
    struct Row {
        const char* what;
        std::int32_t row;
        bool padMode;
        MenuKeys answer;
        std::string sound;
    };
    const Row rows[] = {
        {"a named key for Attack", 5, false, keyboardKey(30), enterSound},
        {"a key without a name", 5, false, keyboardKey(unnamedScanCode()), enterSound},
        {"a pad button while a key is wanted", 5, false, padButton(3), cancelSound},
        {"a pad button for Jump", 6, true, padButton(7), enterSound},
        {"a key while a button is wanted", 11, true, keyboardKey(30), cancelSound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The record is shared and a row may change it (the first leaves keyAttack at 30), so each
        // row starts from known values that differ from the answers 30, 3 and 7.
        config.keyAttack = 44;
        config.padJump = 0;
        config.padMenu = 9;
        Screen screen(ConfigPanel::inputRow);
        // The switch between keys and buttons reacts only on its own row, so it is set before the
        // cursor moves on. Each new panel starts in key mode.
        if (row.padMode) {
            screen.panel.step(press({UIKey::Right}));
        }
        EXPECT_EQ(screen.panel.padMode(), row.padMode);
        for (std::int32_t r = ConfigPanel::inputRow; r < row.row; ++r) {
            screen.panel.step(press({UIKey::Down}));
        }
        takeSounds();
        screen.panel.step(press({UIKey::Decide}));
        EXPECT_TRUE(screen.panel.capturing());
        EXPECT_EQ(takeSounds(), std::vector{enterSound});
        // Nothing happens until something is pressed, not even Cancel by the menu keys alone.
        screen.panel.step({});
        EXPECT_TRUE(screen.panel.capturing());
        screen.panel.step(row.answer);
        EXPECT_FALSE(screen.panel.capturing());
        EXPECT_EQ(takeSounds(), std::vector{row.sound});
        // Also true for the key without a name: it ends the capture with the enter sound and sets
        // the guard, although the binding does not change.
        const bool assigned = row.sound == enterSound;
        // Only the named key replaces 44; the unnamed one and the pad button leave it. Wrapping
        // the literal in std::string compares the text, where two plain literals would compare
        // addresses.
        EXPECT_EQ(config.keyAttack, row.what == std::string("a named key for Attack") ? 30 : 44);
        EXPECT_EQ(config.padJump, row.row == 6 && assigned ? 7 : 0);
        EXPECT_EQ(config.padMenu, 9);
        // Only an accepted answer arms the guard. After a refusal it stays 0, so Decide works
        // again in the very next frame.
        EXPECT_EQ(screen.panel.inputGuard(), assigned ? 2 : 0);
    }
}

// In the frame after an assignment Decide and Cancel are ignored, so the new key neither starts
// another capture nor leaves the screen; the frame after, they work again.
TEST(ConfigPanel, InputGuardAfterAnAssignment) {
    Screen screen(ConfigPanel::firstKeyRow);
    screen.panel.step(press({UIKey::Decide}));
    screen.panel.step(keyboardKey(30));
    takeSounds();
    // Decide would start a capture on this row and Cancel would play its sound, so no capture and
    // no sound means that both were ignored.
    screen.panel.step(press({UIKey::Decide, UIKey::Cancel}));
    EXPECT_FALSE(screen.panel.capturing());
    EXPECT_TRUE(takeSounds().empty());
    screen.panel.step(press({UIKey::Decide}));
    EXPECT_TRUE(screen.panel.capturing());
}

TEST(ConfigPanel, SwitchesToggleOnSidewaysPresses) {
    GameConfig& config = GameConfig::instance();
    config.fullScreen = false;
    Screen input(ConfigPanel::inputRow);
    // Either direction flips the switch, so Left turns pad mode on here just as Right does in the
    // capture test.
    input.panel.step(press({UIKey::Left}));
    EXPECT_TRUE(input.panel.padMode());
    // Both sideways keys make one press.
    input.panel.step(press({UIKey::Left, UIKey::Right}));
    EXPECT_FALSE(input.panel.padMode());
    EXPECT_EQ(takeSounds(), std::vector({cursorSound, cursorSound}));
    // A vertical key held at the same time stops the press from counting as sideways, as it does
    // for the volumes.
    input.panel.step(press({UIKey::Right}).hold({UIKey::Down}));
    EXPECT_FALSE(input.panel.padMode());

    Screen screenMode(ConfigPanel::screenRow);
    screenMode.panel.step(press({UIKey::Right}));
    EXPECT_TRUE(config.fullScreen);
    EXPECT_EQ(takeSounds(), std::vector{cursorSound});
    // Decide does not work this switch; only a sideways press does.
    screenMode.panel.step(press({UIKey::Decide}));
    EXPECT_TRUE(config.fullScreen);
    config.fullScreen = false;
}

TEST(ConfigPanel, FadesInAndOutAndLeaves) {
    struct Row {
        const char* what;
        std::int32_t row;
        MenuKeys leave;
        std::string sound;
    };
    const Row rows[] = {
        {"cancel", 3, press({UIKey::Cancel}), cancelSound},
        {"decide on the last row", ConfigPanel::backRow, press({UIKey::Decide}), enterSound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Screen screen;
        ConfigPanel& panel = screen.panel;
        std::vector<int> fades;
        for (int frame = 0; frame < 17; ++frame) {
            // The walk to the row happens during the fade in, so the cursor must already obey keys
            // while the screen is still appearing. It has to fit into the 17 frames.
            panel.step(frame < row.row ? press({UIKey::Down}) : MenuKeys());
            fades.push_back(panel.fade());
        }
        // The fade gains 6 a frame: 6 after the first, 16 * 6 = 96 after the sixteenth, and the
        // seventeenth is cut to 100 instead of reaching 102.
        EXPECT_EQ(fades.front(), 6);
        EXPECT_EQ(fades[15], 96);
        EXPECT_EQ(fades.back(), 100);
        takeSounds();
        panel.step(row.leave);
        EXPECT_EQ(takeSounds(), std::vector{row.sound});
        fades.clear();
        for (int frame = 0; frame < 17; ++frame) {
            // No key is needed any more: once leaving has begun, the fade runs down by itself.
            panel.step({});
            fades.push_back(panel.fade());
        }
        // The way out loses 6 a frame: 94, then 100 - 96 = 4 after sixteen frames. The next step
        // would give -2, but the fade ends at exactly -1, below any visible level.
        EXPECT_EQ(fades.front(), 94);
        EXPECT_EQ(fades[15], 4);
        EXPECT_EQ(fades.back(), -1);
    }
}

// Zero must still give one digit, and a negative number keeps its sign in front.
TEST(ConfigPanel, DecimalText) {
    EXPECT_EQ(toDecimalText(0), u"0");
    EXPECT_EQ(toDecimalText(31), u"31");
    EXPECT_EQ(toDecimalText(-7), u"-7");
}

} // namespace
} // namespace tesk
