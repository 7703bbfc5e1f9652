/*
 * Brings the program up by running a table of small steps in order, then hands control to the main
 * loop. The steps work on shared singletons, and most take their values from GameConfig, so the
 * configuration step has to precede them. StartupState carries the two objects that are kept
 * beyond their own step; it is a local of runGame and so lives until the main loop has returned.
 */
#include "game/front/Startup.h"

#include "engine/core/ErrorHandler.h"
#include "engine/core/MakeShared.h"
#include "engine/game/Application.h"
#include "engine/game/JoystickManager.h"
#include "engine/game/KeyboardManager.h"
#include "engine/game/SoundManager.h"
#include "engine/game/Window.h"
#include "game/front/GameConfig.h"
#include "game/front/LogoPanel.h"
#include "game/front/UIKeyManager.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Options.h"

#include <array>
#include <cstdint>
#include <exception>

namespace tesk {
namespace {

using vx::game::Application;
using vx::game::Window;

constexpr char16_t gameCaption[] = u"キルナヴェイ";
constexpr std::uint32_t backBufferWidth = 800;
constexpr std::uint32_t backBufferHeight = 600;
constexpr int iconResource = 101;

// Percent of the configuration as the sound manager's factor; the integer becomes a float first.
float percent(int value) {
    return static_cast<float>(value) * 0.01f;
}

void installErrorHandler(StartupState&) {
    vx::errorHandler = &showFatalError;
}

// The first use reads "config.ini".
void loadConfig(StartupState&) {
    // Touching the configuration this early makes it older than the singletons first used in later
    // steps; ending in reverse order, they go before it.
    GameConfig::instance();
}

// The answer replaces the configured mode and is written back at exit.
void askWindowMode(StartupState&) {
    GameConfig& config = GameConfig::instance();
    if (config.askWindowMode) {
        // Has to happen before setWindowed, which reads fullScreen. When the question is switched
        // off, the configured value stands.
        config.fullScreen = platform::askYesNo(u"フルスクリーンモードで実行しますか？", gameCaption);
    }
}

void setApplicationFlags(StartupState&) {
    const GameConfig& config = GameConfig::instance();
    Application& application = Application::instance();
    // This option is worded in the negative and the setter in the positive, hence the inversion.
    // The DirectInput option goes to its setters unchanged because both sides are negative.
    application.setUsePerformanceCounter(!config.nonUsePerformanceCounter);
    application.setFps30Mode(config.fps30Mode);
}

void setWindowSettings(StartupState&) {
    const GameConfig& config = GameConfig::instance();
    Window& window = Window::instance();
    window.setAllowDirect3D9Ex(false);
    window.setIconResourceId(iconResource);
    // The back buffer keeps the fixed 800 by 600 that the panels' coordinates are written for,
    // such as the logo's centre at 400, 300; only the client size follows the configuration.
    window.setBackBufferSize(backBufferWidth, backBufferHeight);
    window.setClientSize(static_cast<std::uint32_t>(config.windowWidth),
                         static_cast<std::uint32_t>(config.windowHeight));
}

void setVsyncMode(StartupState&) {
    Application::instance().setVsyncMode(GameConfig::instance().nonWaitVSync ? 0 : 1);
}

void setWindowed(StartupState&) {
    Window::instance().setWindowed(!GameConfig::instance().fullScreen);
}

void setCaption(StartupState&) {
    Window::instance().setCaption(vx::WString(gameCaption));
}

// The instance access makes both managers.
void setInputMode(StartupState&) {
    const bool noDirectInput = GameConfig::instance().nonUseDirectInput;
    vx::game::KeyboardManager::instance().setNoDirectInput(noDirectInput);
    vx::game::JoystickManager::instance().setNoDirectInput(noDirectInput);
}

void addQuitListener(StartupState& state) {
    // The pointer has to be kept in the state: the listener's destructor takes it off the list, so
    // a dropped pointer would end the Escape check at once.
    state.quitListener = vx::makeShared<QuitOnEscapeListener>();
}

// The window, the device and the frame pacing.
void initializeApplication(StartupState&) {
    Application::instance().initialize();
}

// The first use opens the sound device for the window.
void startSound(StartupState&) {
    const GameConfig& config = GameConfig::instance();
    vx::game::SoundManager& sound = vx::game::SoundManager::instance();
    sound.setBgmVolume(percent(config.bgmVolume));
    sound.seVolume = percent(config.seVolume);
    sound.voiceVolume = percent(config.voiceMasterVolume);
    const std::array<std::pair<int, int>, 3> channels{{
        {0, config.voiceSeraVolume},
        {1, config.voiceSakiVolume},
        {10, config.voiceOtherVolume},
    }};
    // The channel number is also the index into voiceChannelVolumes. The numbers are not
    // consecutive, so that container must reach index 10.
    for (const auto& [channel, volume] : channels) {
        sound.prepareVoiceChannel(channel);
        sound.voiceChannelVolumes[static_cast<std::size_t>(channel)] = percent(volume);
    }
}

void showLogo(StartupState& state) {
    state.logo = vx::makeShared<LogoPanel>();
    // The main loop lasts only while the Window has a panel, so one must be in place before run is
    // called.
    Window::instance().addChild(state.logo);
}

// The order here is the order of execution. The size is written out: one entry too many does not
// compile, but one too few leaves a last step with a null function pointer, which runGame would
// call.
constexpr std::array<StartupStep, 13> steps{{
    {"error handler", &installErrorHandler},
    {"configuration", &loadConfig},
    {"full-screen question", &askWindowMode},
    {"application flags", &setApplicationFlags},
    {"window settings", &setWindowSettings},
    {"vertical-sync wait", &setVsyncMode},
    {"window mode", &setWindowed},
    {"caption", &setCaption},
    {"input managers", &setInputMode},
    {"quit on Escape", &addQuitListener},
    {"window and device", &initializeApplication},
    {"sound", &startSound},
    {"logo", &showLogo},
}};

} // namespace

void showFatalError(const char16_t* text) {
    platform::showFatalMessage(text);
    // Keeps the noreturn promise once the message call comes back. No destructors of static
    // objects run on this way out.
    std::terminate();
}

QuitOnEscapeListener::QuitOnEscapeListener() {
    Application::instance().lateUpdateListeners().add(this);
}

QuitOnEscapeListener::~QuitOnEscapeListener() {
    // The list was given this object's own address, so it has to be withdrawn before the object
    // goes. runGame's state is destroyed on return, ahead of the singletons that end at exit.
    Application::instance().lateUpdateListeners().remove(this);
}

void QuitOnEscapeListener::onFrame() {
    // The configuration is tested first, so with the option off the key manager is not asked at
    // all.
    if (GameConfig::instance().quitOnEscape && UIKeyManager::instance().isPressed(UIKey::Escape)) {
        Window::instance().closeChildren();
    }
}

std::span<const StartupStep> startupSteps() {
    return steps;
}

int runGame() {
    platform::loadOptionsFromEnvironment();
    StartupState state;
    for (const StartupStep& step : steps) {
        step.run(state);
    }
    Application::instance().run();
    return 0;
}

} // namespace tesk
