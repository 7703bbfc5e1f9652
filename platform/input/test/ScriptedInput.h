#pragma once
// Input driven by the test: keys by DirectInput scan code, the window's focus and one pad, set
// between passes. The rules of the interfaces are those of every backend (Input).
#include "platform/input/Input.h"

namespace platform::input {

class ScriptedInput final : public Input {
public:
    void press(std::uint8_t dik) { keys_[dik] = keyDown; }
    void release(std::uint8_t dik) { keys_[dik] = 0; }
    void releaseAll() { keys_.fill(0); }

    // Starts focused. Losing the focus lets go of every key, as the window does.
    void setFocus(bool focused);

    // No pad until one is attached; it must be there when the pad is first asked for. A detached
    // pad fails every read.
    void attachPad() { padAttached_ = true; }
    void detachPad() { padAttached_ = false; }
    void setPad(const PadSample& sample) { pad_ = sample; }

protected:
    bool hasFocus() const override { return focused_; }
    void keysDown(KeyBytes& dik, ReadPath path) override;
    bool openPad() override { return padAttached_; }
    bool readPad(PadSample& sample, ReadPath path) override;

private:
    KeyBytes keys_{};
    bool focused_ = true;
    bool padAttached_ = false;
    PadSample pad_;
};

} // namespace platform::input
