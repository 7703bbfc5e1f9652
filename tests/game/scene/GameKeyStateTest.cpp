// The action-key mask from the arrows, the stick, the hat and the configured keys and buttons, read
// through the real input managers over scripted input.
#include "game/scene/GameKeyState.h"
#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"
#include "tests/game/front/SceneInputSupport.h"
#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::input::PadSample;
using tesk::GameConfig;
using tesk::GameKey;
using tesk::GameKeyState;
using enum platform::input::HatBits;

constexpr std::uint16_t bit(GameKey key) {
    return static_cast<std::uint16_t>(key);
}

// These have to be constants: joining two with | gives an int, and brace initialisation takes that
// back into the 16-bit mask only when the compiler can see that the value fits.
constexpr std::uint16_t left = bit(GameKey::Left), right = bit(GameKey::Right), up = bit(GameKey::Up),
                        down = bit(GameKey::Down);

struct MaskCase {
    const char* what;
    // Scan codes held down together; opposite arrows don't cancel, so 203 with 205 gives left |
    // right.
    std::vector<std::uint8_t> keys;
    // Given as x, y, hat and button bits; members left out of a case mean a centred stick or hat
    // and no buttons.
    PadSample pad;
    // Thousandths of the stick's range, compared strictly: at 500, raw -16384 is exactly -0.5 and
    // sets nothing, while -16385 sets left.
    int threshold;
    std::uint16_t mask;
};

// Stick values go through the pad's range: negative raw values divide exactly by 32768.
const MaskCase maskCases[] = {
    {"nothing", {}, {}, 600, 0},
    {"stick x -0.59998 inside 0.6", {}, {-19660, 0}, 600, 0},
    {"stick x -0.60001 beyond 0.6", {}, {-19661, 0}, 600, left},
    {"stick x 0.59998 inside 0.6", {}, {19659, 0}, 600, 0},
    {"stick x 0.60001 beyond 0.6", {}, {19660, 0}, 600, right},
    {"stick x -0.7", {}, {-22938, 0}, 600, left},
    {"stick x exactly -0.5 at 0.5", {}, {-16384, 0}, 500, 0},
    {"stick x just beyond -0.5", {}, {-16385, 0}, 500, left},
    {"stick y exactly -0.5 at 0.5", {}, {0, -16384}, 500, 0},
    {"stick y up", {}, {0, -16385}, 500, up},
    {"stick y down", {}, {0, 32767}, 999, down},
    {"stick diagonal", {}, {-32768, 32767}, 1, left | down},
    {"hat 0", {}, {0, 0, hatUp}, 600, up},
    {"hat 45", {}, {0, 0, hatUp | hatRight}, 600, up | right},
    {"hat 90", {}, {0, 0, hatRight}, 600, right},
    {"hat 135", {}, {0, 0, hatDown | hatRight}, 600, right | down},
    {"hat 180", {}, {0, 0, hatDown}, 600, down},
    {"hat 225", {}, {0, 0, hatDown | hatLeft}, 600, left | down},
    {"hat 270", {}, {0, 0, hatLeft}, 600, left},
    {"hat 315", {}, {0, 0, hatUp | hatLeft}, 600, left | up},
    {"arrows", {203, 205, 200, 208}, {}, 600, left | right | up | down},
    {"default keys X Z C D A S", {45, 44, 46, 32, 30, 31}, {}, 600, 0x3F0},
    {"Menu key and other keys", {16, 57, 28, 1}, {}, 600, 0},
    {"default buttons 0 2 1 3 4 5", {}, {0, 0, hatCentered, 0x3F}, 600, 0x3F0},
    {"Menu button and others", {}, {0, 0, hatCentered, 1u << 7 | 0xFFFFFF00}, 600, 0},
    {"button 2 is Attack", {}, {0, 0, hatCentered, 1u << 2}, 600, bit(GameKey::Attack)},
    {"key C is Arts", {46}, {}, 600, bit(GameKey::Arts)},
};

class ActionMaskTest : public ::testing::Test {
protected:
    // The order matters: the scripted devices and the threshold are set first, the listeners then
    // pass the input on, and update() builds the mask from it last. Releasing all the keys and
    // replacing the whole pad sample keeps one case's input out of the next.
    static void read(tesk::GameKeyState& keys, platform::input::ScriptedInput& input, const MaskCase& c) {
        input.releaseAll();
        for (std::uint8_t code : c.keys) {
            input.press(code);
        }
        input.setPad(c.pad);
        GameConfig::instance().padThreshold = c.threshold;
        vx::test::runInputListeners();
        keys.update();
    }
};

TEST_F(ActionMaskTest, ArrowsStickHatKeysAndButtons) {
    // A process of its own gives the table the default keys and buttons, whatever another test has
    // put in the shared GameConfig.
    vx::test::expectInFreshProcess([] {
        platform::input::ScriptedInput& input = tesk::test::startSceneInput();
        vx::game::KeyboardManager::instance();
        vx::game::JoystickManager::instance();
        // One object goes through the whole table, so update() must also clear bits: the case at
        // -0.60001 sets left, and the next one expects 0.
        GameKeyState keys;
        for (const MaskCase& c : maskCases) {
            SCOPED_TRACE(c.what);
            read(keys, input, c);
            EXPECT_EQ(keys.mask(), c.mask);
        }
    });
}

TEST_F(ActionMaskTest, ConfiguredKeysAndButtonsReplaceTheDefaultsButNotTheArrows) {
    vx::test::expectInFreshProcess([] {
        platform::input::ScriptedInput& input = tesk::test::startSceneInput();
        vx::game::KeyboardManager::instance();
        vx::game::JoystickManager::instance();
        GameConfig& config = GameConfig::instance();
        config.keyJump = 57;   // Space
        // X is already a default key. After this it must give Target and nothing else, while S,
        // another default key, gives nothing.
        config.keyTarget = 45; // X
        // Button 31 is the top bit of the 32-bit button word, hence the unsigned 1u << 31 in its
        // case.
        config.setPadSwap(31);
        GameKeyState keys;
        // In the last case the stick gives left and up and the hat gives down, so right comes from
        // the arrow key alone. With the six action keys that makes all ten bits, 0x3FF.
        const MaskCase cases[] = {
            {"Space", {57}, {}, 600, bit(GameKey::Jump)},
            {"X", {45}, {}, 600, bit(GameKey::Target)},
            {"S", {31}, {}, 600, 0},
            {"button 31", {}, {0, 0, hatCentered, 1u << 31}, 600, bit(GameKey::Swap)},
            {"button 4", {}, {0, 0, hatCentered, 1u << 4}, 600, 0},
            {"everything",
             {203, 205, 200, 208, 57, 44, 46, 32, 30, 45},
             {-32768, -32768, hatDown, 0xFFFFFFFF},
             1,
             0x3FF},
        };
        for (const MaskCase& c : cases) {
            SCOPED_TRACE(c.what);
            read(keys, input, c);
            EXPECT_EQ(keys.mask(), c.mask);
        }
        // These read the state left by the last case, so "everything" has to stay at the end of
        // the list.
        EXPECT_TRUE(keys.isSet(GameKey::Left));
        EXPECT_TRUE(keys.isSet(GameKey::Target));
    });
}

} // namespace
