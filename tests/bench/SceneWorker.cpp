/*
 * Plays the game by script inside one process and measures what its frames cost in time, CPU,
 * draws and allocations. runSceneWorker sets up a private directory, the mixer and the scripted
 * input before start-up, then lets the harness drive the main loop, with SceneRun::onFrameStart
 * called as a frame listener. That method steers by pass number alone, so the pass constants have
 * to keep their order: title, new game, closing of panels, stage change, warm-up, measure. Each
 * call adds up what happened since the end of the previous call, and finish turns the sums into
 * the SceneReply that goes down the pipe.
 */
#include "tests/bench/SceneWorker.h"

#include "engine/game/Application.h"
#include "engine/game/GraphicManager.h"
#include "engine/game/Window.h"
#include "game/front/GameConfig.h"
#include "game/front/Startup.h"
#include "game/front/UIKeyManager.h"
#include "game/player/PlayerCharacter.h"
#include "game/scene/GamePanel.h"
#include "game/scene/GameScene.h"
#include "game/scene/Stage.h"
#include "platform/gfx/gl/GLDevice.h"
#include "platform/input/test/ScriptedInput.h"
#include "platform/snd/SoundDevice.h"
#include "platform/snd/test/StepMixer.h"
#include "platform/sys/Utf.h"
#include "tests/bench/AllocationCount.h"
#include "tests/bench/DrawingWorker.h"
#include "tests/engine/game/InputTestSupport.h"
#include "tests/support/engine/MainLoopHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t enter = 28, attack = 44, arts = 46, exArts = 32;
// Passes of the run: the title's start and the first slot's new game, the opening event closed,
// the stage change, then the warm-up before the measured passes and the updates alone.
constexpr std::uint64_t titleStart = 131, newGame = 175, closeEvents = 320, change = 322;
constexpr std::uint64_t updates = 300;
// A fight starts this many passes before the measure, so that its effects are under way.
constexpr std::uint64_t fightLead = 60;

// The measured passes: 300 after a long warm-up, or (VX_BENCH_SCENE_PASSES, for a quick run) that
// many soon after the stage change.
struct PassPlan {
    // A pass is recorded at the start of the following call, for pass numbers above measureFrom up
    // to measureTo, so 700 and 1000 give 300 records.
    std::uint64_t measureFrom = 700;
    std::uint64_t measureTo = 1000;
};

PassPlan passPlan() {
    const char* value = std::getenv("VX_BENCH_SCENE_PASSES");
    const int passes = value == nullptr ? 0 : std::atoi(value);
    // atoi gives 0 for text that does not start with a number, so such a value falls back to the
    // default plan just as an unset variable does.
    if (passes <= 0) {
        return {};
    }
    // Leaves room for the fight's lead after the stage change: 322 + 60 + 10 = 392, so a fight
    // starts at pass 332, and a value of 20 measures up to pass 412.
    const std::uint64_t from = change + fightLead + 10;
    return {from, from + static_cast<std::uint64_t>(passes)};
}

// A running total, of which callers subtract two readings. With a device that is not a GLDevice it
// stays 0, and so do the draws per pass.
std::uint64_t drawsSoFar() {
    const auto* device =
        dynamic_cast<const platform::gfx::GLDevice*>(vx::game::GraphicManager::instance().device().get());
    return device == nullptr ? 0 : device->drawsIssued();
}

// Attacks in bursts, the arts and the extra arts now and then.
void pressFightKeys(std::uint64_t pass, platform::input::ScriptedInput& input) {
    // Two passes down and six up, for example 800 and 801 and then again 808, so that each burst
    // is a new key press.
    if (pass % 8 < 2) {
        input.press(attack);
    }
    if (pass % 50 == 20) {
        input.press(arts);
    }
    if (pass % 150 == 100) {
        input.press(exArts);
    }
}

// Null while the window has no GamePanel, so callers have to check before they use the scene.
tesk::GameScene* runningScene() {
    for (const auto& panel : vx::game::Window::instance().children()) {
        if (auto* game = dynamic_cast<tesk::GamePanel*>(panel.get())) {
            return game->scene();
        }
    }
    return nullptr;
}

void closeAllButTheGame() {
    for (const auto& panel : vx::game::Window::instance().children()) {
        if (dynamic_cast<tesk::GamePanel*>(panel.get()) == nullptr) {
            panel->close();
        }
    }
}

// Takes the value at a share from 0 to 1, rounded to the nearest index: of 300 values, 0.5 picks
// index 150 and 0.99 picks index 296. The vector is passed by value because sorting would reorder
// the caller's record.
double median(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5)];
}

class SceneRun {
public:
    // The times are kept in room made beforehand, so the measure allocates nothing in the passes.
    SceneRun(int stageId, SceneAction action) : stageId_(stageId), action_(action) {
        passes_.reserve(plan_.measureTo - plan_.measureFrom);
    }

    void onFrameStart(vx::test::MainLoopHarness& harness, platform::input::ScriptedInput& input) {
        const std::uint64_t pass = harness.pass();
        // The clock is read ahead of the counters, so that the cost of reading them does not count
        // towards the pass just ended.
        const Clock::time_point now = Clock::now();
        const std::uint64_t allocations = allocationsOnThisThread();
        const std::uint64_t cpu = processCpuNs();
        const std::uint64_t draws = drawsSoFar();
        const auto [measureFrom, measureTo] = plan_;
        if (pass > measureFrom && pass <= measureTo) {
            passes_.push_back(std::chrono::duration<double, std::nano>(now - lastStart_).count());
            passAllocations_ += allocations - lastAllocations_;
            passCpuNs_ += cpu - lastCpu_;
            passDraws_ += draws - lastDraws_;
        }
        // Keys of the previous pass are let go first; a key stays down over two passes only by
        // being pressed again.
        input.releaseAll();
        if (pass == titleStart || pass == newGame) {
            input.press(enter);
        }
        if (action_ == SceneAction::fight && pass + fightLead >= measureFrom && pass <= measureTo) {
            pressFightKeys(pass, input);
        }
        // The second closing, at pass 690 by default, clears panels that came up during the
        // warm-up and leaves ten passes before the measure.
        if (pass == closeEvents || pass == measureFrom - 10) {
            closeAllButTheGame();
        }
        tesk::GameScene* scene = runningScene();
        // For stage 101 no change is requested: the scene stays where the new game put it, and the
        // check of stageId after the measure decides whether that was right.
        if (pass == change && scene != nullptr && stageId_ != 101) {
            scene->changeStage(stageId_);
        }
        // The last interval was recorded one pass earlier, so the extra updates made here do not
        // reach the pass figures. The verdict is taken first, since those updates move the scene
        // on. Without a scene, ok and the update figures stay 0.
        if (pass == measureTo + 1 && scene != nullptr) {
            reply.ok = scene->stageId == stageId_ && scene->getPlayer() && !scene->isUpdating() ? 1 : 0;
            updateAlone(*scene);
        }
        // Fresh readings at the very end keep this method's own work, key presses and stage change
        // included, out of the next interval.
        lastCpu_ = processCpuNs();
        lastDraws_ = drawsSoFar();
        lastStart_ = Clock::now();
        lastAllocations_ = allocationsOnThisThread();
    }

    void finish() {
        reply.passMedianNs = median(passes_, 0.5);
        reply.passP99Ns = median(passes_, 0.99);
        // Sums and records grow in the same branch, so the record count is the right divisor; 1.0
        // avoids dividing by zero when nothing was recorded.
        const double passes = passes_.empty() ? 1.0 : static_cast<double>(passes_.size());
        reply.passAllocations = static_cast<double>(passAllocations_) / passes;
        reply.passCpuNs = static_cast<double>(passCpuNs_) / passes;
        reply.passDraws = static_cast<double>(passDraws_) / passes;
    }

    SceneReply reply;

private:
    void updateAlone(tesk::GameScene& scene) {
        std::vector<double> times;
        // Room for all the times up front, because push_back lies between the two allocation
        // readings and would otherwise be counted as the update's.
        times.reserve(updates);
        std::uint64_t made = 0;
        for (std::uint64_t i = 0; i < updates; ++i) {
            const std::uint64_t start = allocationsOnThisThread();
            const Clock::time_point begun = Clock::now();
            scene.update(true);
            times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - begun).count());
            made += allocationsOnThisThread() - start;
        }
        reply.updateMedianNs = median(times, 0.5);
        reply.updateAllocations = static_cast<double>(made) / updates;
    }

    int stageId_;
    SceneAction action_;
    // Declared before passes_ and ready when the constructor body sizes the record from it.
    PassPlan plan_ = passPlan();
    std::vector<double> passes_;
    std::uint64_t passAllocations_ = 0;
    std::uint64_t lastAllocations_ = 0;
    std::uint64_t passCpuNs_ = 0;
    std::uint64_t lastCpu_ = 0;
    std::uint64_t passDraws_ = 0;
    std::uint64_t lastDraws_ = 0;
    Clock::time_point lastStart_;
};

// A working directory of its own holding the sample data as "data.dat".
fs::path makeWorkDir() {
    // mkdtemp replaces the six X in place, so it needs a writable string, and the path is built
    // from that string only afterwards.
    std::string pattern = (fs::temp_directory_path() / "vx_scene_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    const fs::path dir(pattern);
    fs::create_symlink(VX_BENCH_SAMPLE_DATA, dir / "data.dat");
    return dir;
}

} // namespace

int runSceneWorker(int stageId, SceneAction action, int output) {
    const fs::path dir = makeWorkDir();
    SceneReply reply;
    if (dir.empty()) {
        // A reply with ok still 0 is sent even on this failure, so the reader gets a full
        // SceneReply either way.
        writePipe(output, &reply, sizeof reply);
        return 1;
    }
    // Comes before start-up, so that relative paths such as "data.dat" resolve inside the private
    // directory.
    fs::current_path(dir);
    // Being static, the mixer can be used by the factory lambda without a capture.
    static const std::shared_ptr<platform::snd::StepMixer> mixer = platform::snd::StepMixer::create();
    platform::snd::setSoundDeviceFactory([] { return mixer->createDevice(); });
    platform::input::ScriptedInput& input = vx::test::installScriptedInput();
    tesk::GameConfig::setInstancePath(platform::toUtf16((dir / "config.ini").string()));
    tesk::GameConfig::instance();
    vx::test::MainLoopHarness harness(vx::test::GraphicsBackend::openGL);
    tesk::StartupState state;
    for (const tesk::StartupStep& step : tesk::startupSteps()) {
        step.run(state);
    }
    tesk::UIKeyManager::instance();
    SceneRun run(stageId, action);
    // The listener refers to run, harness and input by reference, so it is removed again before
    // they are used for the last time.
    vx::game::FuncFrameListener<std::function<void()>> listener([&] { run.onFrameStart(harness, input); });
    vx::game::Application::instance().frameStartListeners().add(&listener);
    // The loop must get to pass measureTo + 1, where the updates alone are measured. passPlan
    // reads the same variable as SceneRun did, so both agree on the end.
    harness.run(passPlan().measureTo + 2);
    vx::game::Application::instance().frameStartListeners().remove(&listener);
    run.finish();
    writePipe(output, &run.reply, sizeof run.reply);
    std::error_code ignored;
    // Done by hand because _Exit runs no destructors; an error in cleaning up must not spoil a
    // reply already sent.
    fs::remove_all(dir, ignored);
    // The engine's singletons end with the process; nothing of theirs is measured.
    std::_Exit(0);
}

} // namespace bench
