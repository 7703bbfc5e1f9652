#pragma once
// What the keyboard and the pad manager share: their place among the application's input
// listeners, start-up's DirectInput switch, and the DirectInput device made at the first pass (or
// when DirectInput is switched on after it).
#include "engine/game/FrameListener.h"

namespace vx::game {

class InputManagerBase : public FrameListener {
public:
    // Nothing when unchanged.
    void setNoDirectInput(bool noDirectInput);
    bool noDirectInput() const { return noDirectInput_; }

protected:
    // Makes sure the Window exists, then joins the input listeners.
    InputManagerBase();
    // Leaves them.
    ~InputManagerBase();

    // In every onFrame before reading: the first call makes the device unless DirectInput is off.
    void initialiseOnce();
    bool hasDevice() const { return device_; }

private:
    // True when a device now exists.
    virtual bool createDevice() = 0;

    bool initialised_ = false;
    bool noDirectInput_ = false;
    bool device_ = false;
};

} // namespace vx::game
