#include "tests/support/game/GameWorld.h"

#include "tests/support/ArchiveInWorkingDir.h"
#include "tests/support/engine/MainLoopHarness.h"
#include "tools/datagen/Generator.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace tesk::test {
namespace {

// Stage models and music take long to make and no scene test draws or hears them; the base
// music is kept, as the scene starts it.
bool wanted(const datagen::Asset& asset) {
    if (asset.name == "data/bgm/kyoten.ogg") {
        return true;
    }
    const bool model = asset.name.ends_with(".vxm1");
    return !model && !asset.name.starts_with("data/bgm/") && asset.name != "data/title.ogg";
}

vx::test::ArchiveEntries sampleArchive() {
    std::vector<const datagen::Asset*> assets;
    for (const datagen::Asset& asset : datagen::manifest()) {
        if (wanted(asset)) {
            assets.push_back(&asset);
        }
    }
    vx::test::ArchiveEntries entries;
    for (datagen::GeneratedEntry& entry : datagen::Generator::generate(assets)) {
        entries.emplace_back(std::u16string(entry.name.begin(), entry.name.end()), std::move(entry.bytes));
    }
    return entries;
}

struct Engine {
    Engine() : archive(sampleArchive()), loop(vx::test::GraphicsBackend::recording) {
        directory = std::filesystem::current_path().string();
        loop.initialize();
    }
    vx::test::ArchiveInWorkingDir archive;
    vx::test::MainLoopHarness loop;
    std::string directory;
};

platform::fx::FxCallLog& processEffectLog() {
    static platform::fx::FxCallLog log;
    return log;
}

Engine& engine() {
    static Engine made;
    return made;
}

} // namespace

GameWorld& GameWorld::instance() {
    static GameWorld world;
    return world;
}

GameWorld::GameWorld() : effectLog(processEffectLog()) {
    platform::fx::installRecordingRuntime(effectLog);
    engine();
}

std::vector<std::string> GameWorld::takeEffectLog() {
    return std::exchange(effectLog.lines, {});
}

vx::test::MainLoopHarness& GameWorld::loop() {
    return engine().loop;
}

const std::string& GameWorld::directory() const {
    return engine().directory;
}

} // namespace tesk::test
