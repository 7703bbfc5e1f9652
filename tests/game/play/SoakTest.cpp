// The autopilot plays on for a long time under the sanitizers: the story to the cave, then rounds
// of the cave's start layer among its spawners. Memory stays flat (the resident size is sampled
// every 10,000 passes) and the steady passes' heap allocations and read calls are counted.
// VX_SOAK_FRAMES sets the length; the default is CI's short run.
#include "engine/game/Application.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/play/ProcessGauges.h"
#include "tests/game/play/StoryPlan.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/HeapCount.h"
#include "tests/support/game/Autopilot.h"
#include "tests/support/game/RunningGame.h"
#include "tests/support/game/Unbeatable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tesk::test;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t samplePeriod = 10000;

// The length is in passes, read as a decimal number. Without the variable it is 3000, too short
// for the memory limit at the end of the test to apply.
std::uint64_t soakFrames() {
    const char* length = std::getenv("VX_SOAK_FRAMES");
    return length != nullptr ? std::strtoull(length, nullptr, 10) : 3000;
}

// Counts the processor time of the calling thread, so time spent waiting or preempted is left out.
// Both readings of a difference must come from the same thread.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Sample {
    std::uint64_t pass;
    ProcessGauges gauges;
};

// Allocations print as a dash when there is no count. The line is flushed at once, so the samples
// taken so far remain visible if a long run dies.
void print(const Sample& sample) {
    std::cout << "pass " << sample.pass << ": resident " << sample.gauges.residentBytes / 1024
              << " KiB, open files " << sample.gauges.openFiles << ", threads " << sample.gauges.threads
              << ", reads " << sample.gauges.readCalls << ", allocations "
              << (sample.gauges.allocations ? std::to_string(*sample.gauges.allocations) : "-") << std::endl;
}

TEST(Soak, TheAutopilotPlaysOnWithFlatMemory) {
    const std::uint64_t frames = soakFrames();
    SharedWorkDir work;
    vx::test::expectInFreshProcess([&] {
        // The sound goes to SDL's output (its dummy driver under test), which plays in real time.
        StartedGame game(work, vx::test::GraphicsBackend::recording, [](const char* step) {
            if (std::string_view(step) == "configuration") {
                platform::snd::setSoundDeviceFactory({});
            }
        });
        Autopilot pilot(game.input);
        const Unbeatable unbeatable;
        // Without the errands the plan stops after the map choice that leads to the cave, so the
        // cave round added next is the leg that follows.
        planTheStory(pilot, false);
        pilot.addLeg(caveRound());
        vx::test::startCountingAllocations();
        // The first sample after the start-up's loading, then every sample period.
        const std::uint64_t period = std::min(samplePeriod, frames / 2);
        std::vector<Sample> samples;
        // These variables carry the timing between the two listeners below: the first stores a
        // start, the second adds the time since then to the totals.
        Clock::duration updating{};
        Clock::time_point updateStart;
        double updatingCpu = 0.0, updateStartCpu = 0.0;
        int lastStage = -1;
        {
            const ScopedListener before(vx::game::Application::instance().frameStartListeners(), [&] {
                updateStart = Clock::now();
                updateStartCpu = threadCpuSeconds();
                vx::test::countOnThisThread(true);
            });
            const ScopedListener after(vx::game::Application::instance().updateListeners(), [&] {
                updating += Clock::now() - updateStart;
                updatingCpu += threadCpuSeconds() - updateStartCpu;
                // The window closes before the sample is taken, so the strings and vector growth
                // of sampling and printing don't count as the update's allocations.
                vx::test::countOnThisThread(false);
                const std::uint64_t pass = game.harness.pass();
                if (pass % period == 0 && pass > 0) {
                    samples.push_back({pass, readProcessGauges()});
                    print(samples.back());
                }
                if (const tesk::GameScene* scene = runningScene()) {
                    lastStage = scene->stageId;
                }
            });
            // This time covers whole passes, while the update's share runs from the frame start
            // listeners to the update listeners.
            const Clock::time_point started = Clock::now();
            game.harness.run(frames);
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            std::cout << "soak: " << frames << " passes in " << seconds << " s, update "
                      << std::chrono::duration<double>(updating).count() << " s (" << updatingCpu
                      << " s of the main thread's time); last stage " << lastStage << "\n";
        }
        // Two samples are needed for a difference. They come from different passes, so the divisor
        // below is above zero.
        ASSERT_GE(samples.size(), 2u);
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        const double steady = static_cast<double>(last.pass - first.pass);
        std::cout << "per steady pass: reads "
                  << static_cast<double>(last.gauges.readCalls - first.gauges.readCalls) / steady;
        // One check on the last total covers the four optionals read here, so they must be filled
        // or empty together.
        if (last.gauges.allocations) {
            std::cout << ", allocations in the update "
                      << static_cast<double>(*last.gauges.windowAllocations -
                                             *first.gauges.windowAllocations) /
                             steady
                      << ", in all "
                      << static_cast<double>(*last.gauges.allocations - *first.gauges.allocations) / steady;
        }
        std::cout << "\n";
        EXPECT_NE(lastStage, -1) << "the game was played";
        // From 20,000 passes on, the samples lie a full period apart and the limit applies: a
        // first size of 200 MiB allows 210 MiB at the end. Shorter runs just print their figures.
        if (frames >= 2 * samplePeriod) {
            EXPECT_LE(static_cast<double>(last.gauges.residentBytes),
                      1.05 * static_cast<double>(first.gauges.residentBytes))
                << "the resident size grows";
        }
    });
}

} // namespace
