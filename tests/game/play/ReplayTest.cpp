// The same seed and the same keys give the same game: the play-through's first 10,000 passes run
// twice, each in a fresh process with every scene seeded alike, and a checksum of the scene
// (heroines, enemies, mana, flags) every 600 passes agrees between the runs.
#include "engine/game/Application.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/Saki.h"
#include "game/player/Sera.h"
#include "game/scene/GameScene.h"
#include "tests/game/front/FrontEndSupport.h"
#include "tests/game/play/SeededScenes.h"
#include "tests/game/play/StoryPlan.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/game/Autopilot.h"
#include "tests/support/game/RunningGame.h"
#include "tests/support/game/Unbeatable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tesk::test;

// The multiples of 600 up to 10,000 run from 600 to 9,600, so a run has sixteen check points after
// its start.
constexpr std::uint64_t passes = 10000, checkPeriod = 600;
constexpr std::uint32_t seed = 20240601;

// FNV-1a over the values that make the game's state.
class Checksum {
public:
    void add(std::uint64_t value) {
        for (int k = 0; k < 8; ++k) {
            // The bytes go in from the lowest up, so the sum doesn't depend on the machine's byte
            // order. The product wraps at 64 bits, as the hash expects.
            hash_ = (hash_ ^ ((value >> (8 * k)) & 0xFF)) * 1099511628211ull;
        }
    }
    // The bit pattern is hashed, not a rounded number, so two runs that differ in a float's last
    // bit get different sums.
    void add(float value) { add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }
    // Going through 32 unsigned bits keeps the sign from spreading: -1 is hashed as 0xFFFFFFFF
    // with four zero bytes above it.
    void add(std::int32_t value) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

void addCharacter(Checksum& sum, const tesk::FightingCharacter& character) {
    sum.add(character.x);
    sum.add(character.y);
    sum.add(character.vx);
    sum.add(character.vy);
    sum.add(character.layer);
    sum.add(character.hp);
    sum.add(character.gauge);
}

std::uint64_t sceneChecksum(const tesk::GameScene& scene) {
    Checksum sum;
    sum.add(scene.stageId);
    sum.add(scene.mana);
    sum.add(std::uint64_t{scene.progressFlags.to_ulong()});
    sum.add(scene.exGauge);
    addCharacter(sum, *scene.getSera());
    addCharacter(sum, *scene.getSaki());
    // The count goes in ahead of the enemies' own values, so a change in their number alters the
    // sum by itself.
    sum.add(std::uint64_t{scene.enemies().size()});
    for (const auto& enemy : scene.enemies()) {
        addCharacter(sum, *enemy);
    }
    return sum.value();
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Replay, TheSameSeedAndKeysGiveTheSameGame) {
    SharedWorkDir work;
    for (const char* run : {"first", "second"}) {
        // The runs share no memory with the test, so their sums come back through one file per
        // run.
        const std::filesystem::path sums = work.file(std::string("checksums_") + run);
        vx::test::expectInFreshProcess([&] {
            // Each run starts from nothing: no save and the default configuration.
            std::filesystem::remove_all(work.file("save"));
            std::filesystem::remove(work.file("config.ini"));
            StartedGame game(work, vx::test::GraphicsBackend::recording);
            Autopilot pilot(game.input);
            const Unbeatable unbeatable;
            planTheStory(pilot);
            std::ofstream out(sums);
            const SeededScenes seeded(seed);
            // Declared last and so destroyed first, while the stream and the game that its lambda
            // refers to still exist.
            const ScopedListener check(vx::game::Application::instance().updateListeners(), [&] {
                const std::uint64_t pass = game.harness.pass();
                if (const tesk::GameScene* scene = runningScene();
                    scene != nullptr && pass % checkPeriod == 0) {
                    // The stream must return to decimal for the next line, or pass 1200 would be
                    // written as 4b0.
                    out << pass << " " << scene->stageId << " " << std::hex << sceneChecksum(*scene)
                        << std::dec << "\n";
                }
            });
            game.harness.run(passes);
        });
    }
    const std::vector<std::string> first = readLines(work.file("checksums_first"));
    const std::vector<std::string> second = readLines(work.file("checksums_second"));
    // Check points without a running scene write no line, so two of the sixteen may be absent and
    // fourteen are required. This also keeps two empty files from passing as equal.
    EXPECT_GE(first.size(), passes / checkPeriod - 2) << "a scene ran most of the time";
    EXPECT_EQ(first, second);
}

} // namespace
