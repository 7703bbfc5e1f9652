#pragma once
// Start-up and the front-end screens run in fresh processes on the sample data, in a working
// directory that the test and its fresh process share, so the test can read what the game wrote
// there at exit (config.ini, save/).
#include "engine/game/Application.h"
#include "engine/game/FrameListener.h"
#include "game/scene/Startup.h"
#include "platform/input/test/ScriptedInput.h"
#include "platform/snd/SoundDevice.h"
#include "platform/snd/test/StepMixer.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    void writeText(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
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

// Sound on a mixer that plays nothing until stepped.
inline void useSteppedSound() {
    static const std::shared_ptr<platform::snd::StepMixer> mixer = platform::snd::StepMixer::create();
    platform::snd::setSoundDeviceFactory([] { return mixer->createDevice(); });
}

// Every start-up step, in order, on the harness's backend.
inline void runStartupSteps(StartupState& state) {
    for (const StartupStep& step : startupSteps()) {
        step.run(state);
    }
}

} // namespace tesk::test
