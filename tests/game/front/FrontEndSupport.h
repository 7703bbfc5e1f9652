#pragma once
// Start-up and the front-end screens run in fresh processes on the sample data, in a working
// directory that the test and its fresh process share, so the test can read what the game wrote
// there at exit (config.ini, save/).
#include "engine/game/Application.h"
#include "engine/game/FrameListener.h"
#include "engine/game/Window.h"
#include "game/front/GameConfig.h"
#include "game/front/Startup.h"
#include "game/front/UIKeyManager.h"
#include "platform/input/test/ScriptedInput.h"
#include "platform/snd/SoundDevice.h"
#include "platform/snd/test/StepMixer.h"
#include "platform/sys/Utf.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/writers/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tesk::test {

// Made by the test before its fresh process starts; the process, which runs the same test again,
// finds the directory through the environment and leaves it to the test to remove.
class SharedWorkDir {
public:
    static constexpr const char* variable = "VX_FRONT_END_DIR";

    SharedWorkDir() {
        if (const char* inherited = std::getenv(variable)) {
            path_ = inherited;
            return;
        }
        owned_.emplace();
        path_ = owned_->path();
        std::filesystem::create_symlink(VX_SAMPLE_DATA, path_ / "data.dat");
        setenv(variable, path_.c_str(), 1);
    }
    ~SharedWorkDir() {
        if (owned_) {
            unsetenv(variable);
        }
    }
    SharedWorkDir(const SharedWorkDir&) = delete;
    SharedWorkDir& operator=(const SharedWorkDir&) = delete;

    // In the fresh process: the working directory for good, so the configuration is written here
    // at exit.
    void enter() const { std::filesystem::current_path(path_); }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream(file(name)) << text;
    }
    // Empty when the file is missing.
    std::optional<std::string> readText(const std::string& name) const {
        std::ifstream in(file(name));
        if (!in) {
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::optional<vx::test::TempDir> owned_;
    std::filesystem::path path_;
};

// The keys held in each pass (DirectInput scan codes), set at the start of the pass; every other
// pass holds nothing. Also empties the device's record at the start of every pass.
class KeySchedule final : public vx::game::FrameListener {
public:
    KeySchedule(vx::test::MainLoopHarness& harness, platform::input::ScriptedInput& input)
        : harness_(harness), input_(input) {
        vx::game::Application::instance().frameStartListeners().add(this);
    }
    ~KeySchedule() { vx::game::Application::instance().frameStartListeners().remove(this); }

    void hold(std::uint64_t pass, std::vector<std::uint8_t> keys) { keys_[pass] = std::move(keys); }

    void onFrame() override {
        input_.releaseAll();
        if (const auto keys = keys_.find(harness_.pass()); keys != keys_.end()) {
            for (std::uint8_t key : keys->second) {
                input_.press(key);
            }
        }
        if (platform::gfx::RecordingDevice* device = harness_.recordingDevice()) {
            device->clearCalls();
        }
    }

private:
    vx::test::MainLoopHarness& harness_;
    platform::input::ScriptedInput& input_;
    std::map<std::uint64_t, std::vector<std::uint8_t>> keys_;
};

// Decide (Enter) on the title and on slot 1, a new game, then every 40 passes from 220 to 540:
// each page of the new game's opening event is shown once and the scene runs after it.
inline void holdNewGameThroughTheOpeningEvent(KeySchedule& keys) {
    constexpr std::uint8_t enter = 28;
    keys.hold(130, {enter});
    keys.hold(175, {enter});
    for (std::uint64_t pass = 220; pass <= 540; pass += 40) {
        keys.hold(pass, {enter});
    }
}

// A listener of one of the application's lists for its lifetime.
class ScopedListener final : public vx::game::FrameListener {
public:
    ScopedListener(vx::game::FrameListenerList& list, std::function<void()> function)
        : list_(list), function_(std::move(function)) {
        list_.add(this);
    }
    ~ScopedListener() { list_.remove(this); }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

    void onFrame() override { function_(); }

private:
    vx::game::FrameListenerList& list_;
    std::function<void()> function_;
};

// The mixer of the fresh process's sound: it plays nothing until the test steps it.
inline platform::snd::StepMixer& freshGameMixer() {
    static const std::shared_ptr<platform::snd::StepMixer> mixer = platform::snd::StepMixer::create();
    return *mixer;
}

// The fresh process's side of the game before its framework exists: the shared directory as the
// working directory, sound on the stepped mixer, scripted keys, and the configuration read from
// the directory first, as start-up reads it.
inline platform::input::ScriptedInput& prepareFreshGame(const SharedWorkDir& work) {
    work.enter();
    platform::snd::setSoundDeviceFactory([] { return freshGameMixer().createDevice(); });
    platform::input::ScriptedInput& input = vx::test::installScriptedInput();
    GameConfig::setInstancePath(platform::toUtf16(work.file("config.ini").string()));
    GameConfig::instance();
    return input;
}

// Every start-up step on a test backend, each followed by afterStep with its name; then the menu
// keys, read from the first pass on so that keys held in a pass reach the panels in that pass.
class StartedGame {
public:
    StartedGame(const SharedWorkDir& work, vx::test::GraphicsBackend backend,
                const std::function<void(const char*)>& afterStep = {})
        : input(prepareFreshGame(work)), harness(backend), keys(harness, input) {
        for (const StartupStep& step : startupSteps()) {
            step.run(state);
            if (afterStep) {
                afterStep(step.name);
            }
        }
        UIKeyManager::instance();
    }

    platform::input::ScriptedInput& input;
    vx::test::MainLoopHarness harness;
    StartupState state;
    KeySchedule keys;
};

// The first panel of that type on the Window, null when there is none.
template <class T>
T* findPanel() {
    for (const auto& panel : vx::game::Window::instance().children()) {
        if (auto* found = dynamic_cast<T*>(panel.get())) {
            return found;
        }
    }
    return nullptr;
}

// Closes every panel on the Window but the one kept.
inline void closeAllBut(const vx::game::Panel* kept) {
    for (const auto& panel : vx::game::Window::instance().children()) {
        if (panel.get() != kept) {
            panel->close();
        }
    }
}

// Saves an 800x600 back buffer as a PNG of that name under the screenshot folder.
inline void saveScreenshot(const std::string& name, const std::vector<std::uint32_t>& pixels) {
    writers::savePng(
        vx::WString(platform::toUtf16((std::filesystem::path(VX_SCREENSHOT_DIR) / name).string())),
        writers::PngImage::fromArgb(800, 600, pixels));
}

} // namespace tesk::test
