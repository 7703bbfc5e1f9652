/*
 * Answers questions about menu keys by joining the action-key mask with direct reads of the
 * keyboard and the pad. isHeld and isPressed share one switch in answer, and the pressed flag
 * chooses between the state of a key and its change. For the mask that change is found by
 * comparing two passes, which relies on onFrame running once per pass.
 */
#include "game/front/UIKeyManager.h"

#include "engine/game/Application.h"
#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"
#include "game/front/GameConfig.h"

namespace tesk {
namespace {

using vx::game::JoystickManager;
using vx::game::KeyboardManager;

constexpr std::uint8_t escapeKey = 1;
constexpr std::uint8_t backSpaceKey = 14;
constexpr std::uint8_t wKey = 17;
constexpr std::uint8_t rKey = 19;
constexpr std::uint8_t tKey = 20;
constexpr std::uint8_t enterKey = 28;
constexpr std::uint8_t spaceKey = 57;

GameKey directionOf(UIKey key) {
    // Indexed by the numeric value of the key, so the order must match UIKey's first four values;
    // other keys would read past the end.
    constexpr GameKey directions[] = {GameKey::Left, GameKey::Right, GameKey::Up, GameKey::Down};
    return directions[static_cast<int>(key)];
}

} // namespace

UIKeyManager::UIKeyManager() {
    // Both managers are made before this object joins the input listeners, so that its refresh
    // comes after theirs.
    KeyboardManager::instance();
    JoystickManager::instance();
    vx::game::Application::instance().inputListeners().add(this);
}

UIKeyManager::~UIKeyManager() {
    vx::game::Application::instance().inputListeners().remove(this);
}

void UIKeyManager::onFrame() {
    // The old mask must be saved before the update. The other way round both masks would be equal
    // and isNewlySet would never be true.
    previousMask_ = keys_.mask();
    keys_.update();
}

bool UIKeyManager::isNewlySet(GameKey key) const {
    // A key held over two passes is new only in the first: in the second its bit is already in
    // previousMask_.
    return isSet(key) && (previousMask_ & static_cast<std::uint16_t>(key)) == 0;
}

bool UIKeyManager::isHeld(UIKey key) const {
    return answer(key, false);
}

bool UIKeyManager::isPressed(UIKey key) const {
    return answer(key, true);
}

bool UIKeyManager::answer(UIKey key, bool pressed) const {
    const KeyboardManager& keyboard = KeyboardManager::instance();
    const JoystickManager& pad = JoystickManager::instance();
    const GameConfig& config = GameConfig::instance();
    // These three helpers apply the same pressed-or-held choice to each source, so the cases below
    // need not repeat it.
    auto keyDown = [&](std::uint8_t code) {
        return pressed ? keyboard.isPressed(code) : keyboard.isDown(code);
    };
    auto buttonDown = [&](int button) { return pressed ? pad.isPressed(button) : pad.isDown(button); };
    auto bitSet = [&](GameKey bit) { return pressed ? isNewlySet(bit) : isSet(bit); };
    switch (key) {
    case UIKey::Left:
    case UIKey::Right:
    case UIKey::Up:
    case UIKey::Down:
        return bitSet(directionOf(key));
    case UIKey::Decide:
        // Space counts only as a press.
        return bitSet(GameKey::Attack) || keyDown(enterKey) || (pressed && keyDown(spaceKey));
    case UIKey::Cancel:
        return bitSet(GameKey::Jump) || keyDown(backSpaceKey);
    case UIKey::Menu:
        return keyDown(config.keyMenu) || buttonDown(config.padMenu);
    case UIKey::WorldMap:
        return keyDown(wKey);
    case UIKey::Restart:
        // With restartWithOK set, whatever counts as Decide also counts as Restart, under the same
        // pressed flag. The call goes one level deep, since the Decide case does not call answer.
        return keyDown(rKey) || (config.restartWithOK && answer(UIKey::Decide, pressed));
    case UIKey::ToTitle:
        return keyDown(tKey);
    case UIKey::Escape:
        return keyDown(escapeKey);
    }
    return false;
}

bool UIKeyManager::isAnyPressed() const {
    const KeyboardManager& keyboard = KeyboardManager::instance();
    // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0 and the loop would
    // not end.
    for (int code = 0; code < 256; ++code) {
        if (keyboard.isPressed(static_cast<std::uint8_t>(code))) {
            return true;
        }
    }
    const JoystickManager& pad = JoystickManager::instance();
    for (int button = 0; button < platform::input::padButtonCount; ++button) {
        if (pad.isPressed(button)) {
            return true;
        }
    }
    return false;
}

} // namespace tesk
