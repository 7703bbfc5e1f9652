/*
 * Rebuilds the action mask from the current keyboard, stick, hat and pad button states. Each bit
 * is set when at least one of its sources is down, so sources never cancel each other and opposite
 * directions can be set together.
 */
#include "game/scene/GameKeyState.h"

#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"
#include "game/front/GameConfig.h"

namespace tesk {
namespace {

constexpr std::uint8_t leftArrow = 203;
constexpr std::uint8_t rightArrow = 205;
constexpr std::uint8_t upArrow = 200;
constexpr std::uint8_t downArrow = 208;

// Hat sectors are 135 degrees wide, so a diagonal sets two directions; centred (-1) is in none.
bool hatBetween(float pov, float from, float to) {
    return pov >= from && pov <= to;
}

// Up spans the wrap at 0 degrees and so needs two ranges; the test against 0 keeps the centred -1
// from passing as below 67.5. At 45 degrees both Up and Right are set.
bool hatUp(float pov) {
    return pov >= 0.0f && (pov >= 292.5f || pov <= 67.5f);
}

} // namespace

void GameKeyState::set(GameKey key, bool down) {
    if (down) {
        mask_ |= static_cast<std::uint16_t>(key);
    }
}

void GameKeyState::update() {
    const vx::game::KeyboardManager& keyboard = vx::game::KeyboardManager::instance();
    const vx::game::JoystickManager& pad = vx::game::JoystickManager::instance();
    const GameConfig& config = GameConfig::instance();
    // The setting is in thousandths: 300 gives 0.3, which the stick must exceed, not just reach.
    const float threshold = static_cast<float>(config.padThreshold) * 0.001f;
    const float pov = pad.pointOfView();
    // Must precede the set calls, which only add bits; otherwise released keys would stay down.
    mask_ = 0;
    set(GameKey::Left, keyboard.isDown(leftArrow) || pad.x() < -threshold || hatBetween(pov, 202.5f, 337.5f));
    set(GameKey::Right, keyboard.isDown(rightArrow) || pad.x() > threshold || hatBetween(pov, 22.5f, 157.5f));
    set(GameKey::Up, keyboard.isDown(upArrow) || pad.y() < -threshold || hatUp(pov));
    set(GameKey::Down, keyboard.isDown(downArrow) || pad.y() > threshold || hatBetween(pov, 112.5f, 247.5f));
    // Read from the configuration on each call, so a changed binding counts from the next update.
    const struct {
        GameKey key;
        std::uint8_t code;
        int button;
    } actions[] = {
        {GameKey::Jump, config.keyJump, config.padJump},
        {GameKey::Attack, config.keyAttack, config.padAttack},
        {GameKey::Arts, config.keyArts, config.padArts},
        {GameKey::ExArts, config.keyExArts, config.padExArts},
        {GameKey::Swap, config.keySwap, config.padSwap},
        {GameKey::Target, config.keyTarget, config.padTarget},
    };
    for (const auto& action : actions) {
        set(action.key, keyboard.isDown(action.code) || pad.isDown(action.button));
    }
}

} // namespace tesk
