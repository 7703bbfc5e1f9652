/*
 * Reads the pad once per pass from one of two sources and brings both to the same form. onFrame
 * picks the source, and the reader fills the stick, hat and button state that the queries use
 * until the next pass.
 */
#include "engine/game/JoystickManager.h"

namespace vx::game {

using namespace platform::input;

namespace {

constexpr std::int32_t axisMin = -32768;
constexpr std::int32_t axisMax = 32768;
constexpr float axisScale = 32768.0f;
constexpr std::int32_t joystickRest = 32767;

float degreesOf(std::uint32_t hundredths) {
    return static_cast<float>(hundredths) * 0.01f;
}

} // namespace

// The first attached pad; none is no failure.
bool JoystickManager::createDevice() {
    Input& pad = input();
    if (!pad.createPad()) {
        return false;
    }
    pad.setPadAxisRange(PadAxis::x, axisMin, axisMax);
    pad.setPadAxisRange(PadAxis::y, axisMin, axisMax);
    pad.acquirePad();
    return true;
}

void JoystickManager::onFrame() {
    initialiseOnce();
    // Must come before the read, or isPressed could not tell a new press from a held button.
    previous_ = current_;
    if (!noDirectInput()) {
        readDevice();
    } else if (joystickApiUsable_) {
        readJoystickApi();
    }
}

void JoystickManager::readDevice() {
    Input& pad = input();
    JoyState state;
    bool read = hasDevice() && pad.getPadDeviceState(state);
    // A failed read is retried once after acquiring the pad again.
    if (!read && hasDevice() && pad.acquirePad()) {
        read = pad.getPadDeviceState(state);
    }
    if (!read) {
        rest();
        return;
    }
    for (std::size_t i = 0; i < current_.size(); ++i) {
        current_[i] = state.buttons[i];
    }
    // The range set in createDevice makes 16384 come out as 0.5.
    x_ = static_cast<float>(state.x) / axisScale;
    y_ = static_cast<float>(state.y) / axisScale;
    // Only the low 16 bits mark a centred hat; otherwise 9000 becomes 90 degrees.
    pointOfView_ = (state.pov[0] & 0xFFFF) == 0xFFFF ? -1.0f : degreesOf(state.pov[0]);
}

void JoystickManager::readJoystickApi() {
    JoyInfoEx info;
    info.flags = joyReturnAll;
    if (!input().joyGetPosEx(info)) {
        joystickApiUsable_ = false;
        rest();
        return;
    }
    // Positions are unsigned with rest at 32767, so 65535 gives 1 and 0 gives just above -1.
    x_ = static_cast<float>(static_cast<std::int32_t>(info.xPos) - joystickRest) / axisScale;
    y_ = static_cast<float>(static_cast<std::int32_t>(info.yPos) - joystickRest) / axisScale;
    pointOfView_ = info.pov == joyPovCentered ? -1.0f : degreesOf(info.pov);
    for (std::size_t i = 0; i < current_.size(); ++i) {
        // Bit i becomes button i, with every bit set so that the keyDown test holds.
        current_[i] = (info.buttons >> i & 1) != 0 ? 0xFF : 0;
    }
}

// What an unplugged or unread pad reports: nothing held, the stick centred.
void JoystickManager::rest() {
    x_ = 0.0f;
    y_ = 0.0f;
    pointOfView_ = -1.0f;
    current_.fill(0);
}

bool JoystickManager::isDown(int button) const {
    // Bounded in every build: the index may come from a setting.
    if (button < 0 || button >= padButtonCount) {
        return false;
    }
    return (current_[static_cast<std::size_t>(button)] & keyDown) != 0;
}

bool JoystickManager::isPressed(int button) const {
    // isDown comes first because it also rejects an index outside previous_.
    return isDown(button) && (previous_[static_cast<std::size_t>(button)] & keyDown) == 0;
}

} // namespace vx::game
