/*
 * Registers each input manager for its lifetime and sees to it that its device is created once.
 */
#include "engine/game/InputManagerBase.h"

#include "engine/game/Application.h"
#include "engine/game/Window.h"

namespace vx::game {

InputManagerBase::InputManagerBase() {
    Window::instance();
    Application::instance().inputListeners().add(this);
}

InputManagerBase::~InputManagerBase() {
    Application::instance().inputListeners().remove(this);
}

void InputManagerBase::setNoDirectInput(bool noDirectInput) {
    if (noDirectInput == noDirectInput_) {
        return;
    }
    noDirectInput_ = noDirectInput;
    // Before the first pass creation is left to initialiseOnce; an existing device is kept and
    // reused.
    if (!noDirectInput_ && !device_ && initialised_) {
        device_ = createDevice();
    }
}

void InputManagerBase::initialiseOnce() {
    if (initialised_) {
        return;
    }
    if (!noDirectInput_) {
        device_ = createDevice();
    }
    // Set even when creation failed, so it is not retried every frame.
    initialised_ = true;
}

} // namespace vx::game
