// The keyboard manager over the scripted input, each test in a fresh process: both read paths, the
// merges of keypad and right-hand keys, pressed against held, and keys left over by failed reads.
#include "engine/game/KeyboardManager.h"
#include "platform/input/KeyTable.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::input::ScriptedInput;
using vx::game::KeyboardManager;
using vx::test::expectInFreshProcess;
using vx::test::installScriptedInput;
using vx::test::runInputListeners;

constexpr std::uint8_t leftAlt = 0x38; // no virtual key
constexpr std::uint8_t keypadEnter = 0x9C;
constexpr std::uint8_t x = 0x2D;
constexpr std::uint8_t z = 0x2C;

std::vector<int> keysDown() {
    std::vector<int> down;
    for (int code = 0; code < 256; ++code) {
        if (KeyboardManager::instance().isDown(static_cast<std::uint8_t>(code))) {
            down.push_back(code);
        }
    }
    return down;
}

// Holds one key alone for a pass, after a pass with nothing held.
void holdAlone(ScriptedInput& input, std::uint8_t code) {
    input.releaseAll();
    runInputListeners();
    input.press(code);
    runInputListeners();
}

struct Twin {
    std::uint8_t held;
    std::uint8_t readsAs;
};

constexpr Twin twins[] = {
    {0x52, 0x0B}, {0x4F, 0x02}, {0x50, 0x03}, {0x51, 0x04}, {0x4B, 0x05}, {0x4C, 0x06},
    {0x4D, 0x07}, {0x47, 0x08}, {0x48, 0x09}, {0x49, 0x0A}, {0x4A, 0x0C}, // keypad 0 … 9, minus
    {0xB5, 0x35}, {0x53, 0x34}, {0x9C, 0x1C},                             // divide, decimal, Enter
    {0x36, 0x2A}, {0x9D, 0x1D},                                           // right Shift, right Ctrl
};

TEST(KeyboardManagerTest, KeypadAndRightHandKeysReadAsTheirTwinsOnBothPaths) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        for (bool noDirectInput : {false, true}) {
            keyboard.setNoDirectInput(noDirectInput);
            for (const Twin& twin : twins) {
                SCOPED_TRACE(testing::Message()
                             << "no DirectInput " << noDirectInput << ", key " << int(twin.held));
                holdAlone(input, twin.held);
                EXPECT_TRUE(keyboard.isDown(twin.readsAs));
                EXPECT_TRUE(keyboard.isPressed(twin.readsAs));
            }
        }
    });
}

TEST(KeyboardManagerTest, WithoutMergesEveryKeyReadsAlone) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        keyboard.setMergeNumpad(false);
        keyboard.setMergeLeftRight(false);
        for (bool noDirectInput : {false, true}) {
            keyboard.setNoDirectInput(noDirectInput);
            for (std::uint8_t code : {0x50, 0x36, 0x9D}) {
                SCOPED_TRACE(testing::Message()
                             << "no DirectInput " << noDirectInput << ", key " << int(code));
                holdAlone(input, code);
                EXPECT_EQ(keysDown(), std::vector<int>{code});
            }
        }
    });
}

// Every key of the platform's table: the DirectInput path reports its scan code; the key-state path
// reports the code its virtual key maps back to, or nothing for a key without a virtual key.
TEST(KeyboardManagerTest, BothPathsAgreeOnEveryMappedKey) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        keyboard.setMergeNumpad(false);
        keyboard.setMergeLeftRight(false);
        for (const platform::input::KeyMapping& key : platform::input::keyMappings()) {
            SCOPED_TRACE(testing::Message() << "scancode " << key.scancode << ", scan code " << int(key.dik));
            keyboard.setNoDirectInput(false);
            holdAlone(input, key.dik);
            EXPECT_EQ(keysDown(), std::vector<int>{key.dik});

            keyboard.setNoDirectInput(true);
            holdAlone(input, key.dik);
            std::vector<int> expected;
            if (key.vk != 0) {
                expected.push_back(key.dik == keypadEnter ? 0x1C : key.dik); // keypad Enter is VK_RETURN
            }
            EXPECT_EQ(keysDown(), expected);
        }
    });
}

struct PassCase {
    const char* script; // 'p' press, 'r' release, 't' tap (press and release), '-' nothing, then a pass
    bool down;
    bool pressed;
};

TEST(KeyboardManagerTest, AKeyIsPressedInTheFirstPassOfItsHoldOnly) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        const PassCase passes[] = {
            {"-", false, false}, {"p", true, true},   {"-", true, false},  {"-", true, false},
            {"r", false, false}, {"t", false, false}, {"-", false, false}, {"p", true, true},
            {"rp", true, false}, // released and pressed again between two passes: still one hold
        };
        int pass = 0;
        for (const PassCase& c : passes) {
            SCOPED_TRACE(testing::Message() << "pass " << pass++ << " after '" << c.script << "'");
            for (const char* step = c.script; *step != '\0'; ++step) {
                if (*step == 'p' || *step == 't') {
                    input.press(x);
                }
                if (*step == 'r' || *step == 't') {
                    input.release(x);
                }
            }
            runInputListeners();
            EXPECT_EQ(keyboard.isDown(x), c.down);
            EXPECT_EQ(keyboard.isPressed(x), c.pressed);
            EXPECT_EQ(keyboard.isKeyPressed(x), c.pressed);
        }
    });
}

// A key the key state cannot report (Alt, keypad Enter) reads as up once the DirectInput read is
// no longer taken, instead of staying down until the next DirectInput read.
TEST(KeyboardManagerTest, KeysWithoutAVirtualKeyDoNotStayDownOnTheKeyStatePath) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        input.press(leftAlt);
        input.press(keypadEnter);
        runInputListeners();
        EXPECT_EQ(keysDown(), (std::vector<int>{0x1C, leftAlt, keypadEnter}));

        keyboard.setNoDirectInput(true);
        runInputListeners();
        EXPECT_EQ(keysDown(), std::vector<int>{0x1C});
    });
}

TEST(KeyboardManagerTest, LosingTheForegroundLetsGoOfEveryKeyUntilItIsRegained) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        input.press(leftAlt);
        input.press(z);
        runInputListeners();
        EXPECT_EQ(keysDown(), (std::vector<int>{z, leftAlt}));

        input.setFocus(false);
        runInputListeners();
        EXPECT_TRUE(keysDown().empty());
        // In the background the key state is read: keys with a virtual key only.
        input.press(leftAlt);
        input.press(z);
        runInputListeners();
        EXPECT_EQ(keysDown(), std::vector<int>{z});

        // Back in the foreground the device is acquired again.
        input.setFocus(true);
        runInputListeners();
        EXPECT_EQ(keysDown(), (std::vector<int>{z, leftAlt}));
        EXPECT_TRUE(keyboard.isPressed(leftAlt));
        EXPECT_FALSE(keyboard.isPressed(z));
    });
}

TEST(KeyboardManagerTest, DirectInputSwitchedOnAfterTheFirstPassMakesItsDevice) {
    expectInFreshProcess([] {
        ScriptedInput& input = installScriptedInput();
        KeyboardManager& keyboard = KeyboardManager::instance();
        keyboard.setNoDirectInput(true);
        input.press(leftAlt);
        runInputListeners();
        EXPECT_FALSE(keyboard.isDown(leftAlt));

        keyboard.setNoDirectInput(false);
        runInputListeners();
        EXPECT_TRUE(keyboard.isPressed(leftAlt));
        EXPECT_EQ(keyboard.previousState()[leftAlt], 0);
        EXPECT_EQ(keyboard.currentState()[leftAlt], platform::input::keyDown);
    });
}

} // namespace
