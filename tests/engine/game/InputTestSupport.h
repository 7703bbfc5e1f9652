#pragma once
// Scripted keyboard and pad for the input managers' tests, which run in fresh processes so that
// every manager starts unread.
#include "engine/game/Application.h"
#include "platform/input/test/ScriptedInput.h"

#include <memory>

namespace vx::test {

// Becomes the process's input; call before a manager first reads.
inline platform::input::ScriptedInput& installScriptedInput() {
    auto backend = std::make_unique<platform::input::ScriptedInput>();
    platform::input::ScriptedInput& scripted = *backend;
    platform::input::installInput(std::move(backend));
    return scripted;
}

// Passes of the main loop's input listeners.
inline void runInputListeners(int passes = 1) {
    for (int i = 0; i < passes; ++i) {
        game::Application::instance().inputListeners().callAll();
    }
}

} // namespace vx::test
