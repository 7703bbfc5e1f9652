/*
 * Turns raw backend facts into DirectInput, Win32 and multimedia joystick results. Device reads
 * depend on an acquisition that is lost with the foreground and returns only through another
 * acquire call; getKeyboardState and joyGetPosEx have no such condition. For the pad's device path
 * the order is createPad, setPadAxisRange if wanted, acquirePad, getPadDeviceState. Both pad paths
 * share a single attempt to open the pad.
 */
#include "platform/input/Input.h"

#include "platform/input/KeyTable.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/sys/Options.h"

#include <bit>
#include <cassert>
#include <cmath>

namespace platform::input {
namespace {

// Hat bits to hundredths of a degree clockwise from up; contradictory bits count as centred.
std::uint32_t povOfHat(std::uint8_t hat) {
    switch (hat) {
    case hatUp:
        return 0;
    case hatUp | hatRight:
        return 4500;
    case hatRight:
        return 9000;
    case hatDown | hatRight:
        return 13500;
    case hatDown:
        return 18000;
    case hatDown | hatLeft:
        return 22500;
    case hatLeft:
        return 27000;
    case hatUp | hatLeft:
        return 31500;
    default:
        return povCentered;
    }
}

// Each half of the device's range onto its half of [min, max], so that rest reads as the middle
// and both full deflections reach the ends.
std::int32_t scaleAxis(std::int16_t value, std::int32_t min, std::int32_t max) {
    // For 0..65535 the middle is 32767: -32768 gives 0, 0 gives 32767 and 32767 gives 65535. The
    // halves need separate steps because the negative side has one value more. Doubles keep max -
    // min from overflowing.
    double middle = min + std::floor((double(max) - min) / 2);
    double half = value < 0 ? (middle - min) / 32768.0 : (max - middle) / 32767.0;
    return static_cast<std::int32_t>(std::lround(middle + value * half));
}

// The sum is done in int, so it can't overflow: -32768 gives 0 and 32767 gives 65535.
std::uint32_t joyPosition(std::int16_t value) {
    return static_cast<std::uint32_t>(value + 32768);
}

std::unique_ptr<Input>& installed() {
    static std::unique_ptr<Input> backend;
    return backend;
}

} // namespace

bool Input::inForeground() const {
    return options().forceForeground || hasFocus();
}

bool Input::acquireKeyboard() {
    keyboardAcquired_ = inForeground();
    return keyboardAcquired_;
}

bool Input::getKeyboardDeviceState(KeyBytes& dik) {
    // keysDown only sets bytes, so the buffer is cleared first; this also leaves it empty when the
    // read fails.
    dik.fill(0);
    keyboardAcquired_ = keyboardAcquired_ && inForeground();
    if (!keyboardAcquired_) {
        return false;
    }
    keysDown(dik, ReadPath::device);
    return true;
}

bool Input::getKeyboardState(KeyBytes& vk) {
    KeyBytes dik{};
    keysDown(dik, ReadPath::system);
    vk.fill(0);
    for (std::size_t code = 0; code < dik.size(); ++code) {
        std::uint8_t key = vkOfDik(static_cast<std::uint8_t>(code));
        // Keys are only set here, not cleared, so when two scan codes share a virtual key, either
        // one being down is enough. A key of 0 has no slot.
        if ((dik[code] & keyDown) != 0 && key != 0) {
            vk[key] = keyDown;
        }
    }
    return true;
}

bool Input::padOpened() {
    // A failed attempt is remembered too, so a pad plugged in later isn't found.
    if (!padTried_) {
        padTried_ = true;
        padOpen_ = openPad();
    }
    return padOpen_;
}

bool Input::createPad() {
    padCreated_ = padOpened();
    return padCreated_;
}

bool Input::setPadAxisRange(PadAxis axis, std::int32_t min, std::int32_t max) {
    if (!padCreated_ || min >= max) {
        return false;
    }
    (axis == PadAxis::x ? xRange_ : yRange_) = {min, max};
    return true;
}

bool Input::acquirePad() {
    padAcquired_ = padCreated_ && inForeground();
    return padAcquired_;
}

JoyState Input::joyState(const PadSample& sample) const {
    JoyState state{};
    state.x = scaleAxis(sample.x, xRange_.min, xRange_.max);
    state.y = scaleAxis(sample.y, yRange_.min, yRange_.max);
    state.pov[0] = povOfHat(sample.hat);
    state.pov[1] = state.pov[2] = state.pov[3] = povCentered;
    for (int i = 0; i < padButtonCount; ++i) {
        state.buttons[i] = (sample.buttons >> i & 1) != 0 ? keyDown : 0;
    }
    return state;
}

bool Input::getPadDeviceState(JoyState& state) {
    PadSample sample;
    // The order matters: the pad isn't polled while unacquired or in the background. Any failure
    // also drops the acquisition.
    padAcquired_ = padAcquired_ && inForeground() && readPad(sample, ReadPath::device);
    // A fresh sample replaces whatever a failed read may have left behind.
    state = joyState(padAcquired_ ? sample : PadSample{});
    return padAcquired_;
}

bool Input::joyGetPosEx(JoyInfoEx& info) {
    assert(info.size == sizeof(JoyInfoEx));
    PadSample sample;
    bool read = info.size == sizeof(JoyInfoEx) && padOpened() && readPad(sample, ReadPath::system);
    sample = read ? sample : PadSample{};
    // Keeps only the caller's size and flags; the axes not set below become 0.
    info = {.size = info.size, .flags = info.flags};
    info.xPos = joyPosition(sample.x);
    info.yPos = joyPosition(sample.y);
    info.buttons = sample.buttons;
    info.buttonNumber = static_cast<std::uint32_t>(std::popcount(sample.buttons));
    std::uint32_t pov = povOfHat(sample.hat);
    // The two interfaces mark a centred hat differently, so 0xFFFFFFFF becomes 0xFFFF.
    info.pov = pov == povCentered ? joyPovCentered : pov;
    return read;
}

Input& input() {
    std::unique_ptr<Input>& backend = installed();
    if (!backend) {
        backend = std::make_unique<SdlInput>();
    }
    return *backend;
}

// Destroys the previous backend, so a reference obtained from input() must not be used after this.
void installInput(std::unique_ptr<Input> backend) {
    installed() = std::move(backend);
}

} // namespace platform::input
