/*
 * Plays back the state a test has set; reads consume nothing, so the same keys and pad are seen
 * until the test changes them.
 */
#include "platform/input/test/ScriptedInput.h"

namespace platform::input {

void ScriptedInput::setFocus(bool focused) {
    focused_ = focused;
    // Regaining the focus restores no keys.
    if (!focused) {
        releaseAll();
    }
}

void ScriptedInput::keysDown(KeyBytes& dik, ReadPath /*path*/) {
    for (std::size_t code = 0; code < keys_.size(); ++code) {
        if (keys_[code] != 0) {
            dik[code] = keyDown;
        }
    }
}

bool ScriptedInput::readPad(PadSample& sample, ReadPath /*path*/) {
    if (!padAttached_) {
        return false;
    }
    sample = pad_;
    return true;
}

} // namespace platform::input
