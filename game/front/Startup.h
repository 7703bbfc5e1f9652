#pragma once
// Start-up and exit of the game: the fatal-error handler, the configuration, the full-screen
// question, the framework's settings, the window and device, the sound manager with the configured
// volumes, the logo screen and the main loop. The steps run in a fixed order from one table; at
// exit the singletons end in reverse order of creation, the configuration last, which writes
// "config.ini".
#include "engine/core/SharedPtr.h"
#include "engine/game/FrameListener.h"
#include "engine/game/Panel.h"

#include <span>

namespace tesk {

// The fatal-error handler: the text on stderr, in a box when a display exists, then the end of the
// process through std::terminate ("config.ini" is not written).
[[noreturn]] void showFatalError(const char16_t* text);

// With QuitOnEscape set, Escape closes every panel of the Window, which ends the main loop after
// the pass. Registers itself among the application's late listeners for its lifetime.
class QuitOnEscapeListener final : public vx::game::FrameListener {
public:
    QuitOnEscapeListener();
    ~QuitOnEscapeListener();
    QuitOnEscapeListener(const QuitOnEscapeListener&) = delete;
    QuitOnEscapeListener& operator=(const QuitOnEscapeListener&) = delete;

    void onFrame() override;
};

// What start-up holds until it returns.
struct StartupState {
    vx::SharedPtr<QuitOnEscapeListener> quitListener;
    vx::SharedPtr<vx::game::Panel> logo;
};

struct StartupStep {
    const char* name;
    void (*run)(StartupState& state);
};

// The steps before the main loop, in their order.
std::span<const StartupStep> startupSteps();

// The process switches from the environment, every start-up step, then the main loop until the
// Window has no panel; 0.
int runGame();

} // namespace tesk
